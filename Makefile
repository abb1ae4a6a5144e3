# A thin face over the CMake presets.

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 300
JOBS ?= $(shell nproc)
SOURCES = $(shell find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
CTEST = ctest --parallel $(JOBS) --output-on-failure --no-tests=error

.PHONY: all packages test sanitize fuzz run bench install format check-format tidy clean

all: build/build.ninja
	cmake --build build --parallel $(JOBS)

packages:
	@scripts/install-packages

build/build.ninja: | packages
	cmake --preset release
	ln -sf build/compile_commands.json .

test: all
	cmake --build build --parallel $(JOBS) --target test_programs
	$(CTEST) --test-dir build

sanitize: packages
	cmake --preset sanitize
	cmake --build build/sanitize --parallel $(JOBS) --target all test_programs
	$(CTEST) --test-dir build/sanitize

fuzz:
	@scripts/install-packages clang libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build build/fuzz --parallel $(JOBS) --target fuzzers
	scripts/fuzz build/fuzz $(FUZZ_SECONDS) $(JOBS) $(TARGETS)

run: all
	@scripts/demo build/bin build/demo

bench: all
	@scripts/install-packages imagemagick time
	cmake --build build --parallel $(JOBS) --target benchmark
	env -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1920x1080x24 -noreset' build/tests/benchmark

install: all
	cmake --install build --prefix "$(patsubst ~/%,$(HOME)/%,$(PREFIX))"

format:
	@clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

tidy: all
	printf '%s\n' $(filter-out ./tests/%,$(filter %.cpp,$(SOURCES))) | xargs -P $(JOBS) -n 1 clang-tidy -p build --quiet \
	    --extra-arg=-Wno-unknown-warning-option

clean:
	rm -rf build compile_commands.json
