#include "outside/rgx/rgx.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>

#include "installer/generator/char_set_file.h"
#include "installer/generator/generator_font.h"
#include "installer/generator/job_file.h"
#include "installer/generator/outline_file.h"
#include "outside/rgx/font_tables.h"
#include "outside/rgx/outline_face.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/names.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: RGX JOB                           make the bitmap font that a job file asks for\n"
    "       RGX --wrap FONT.TTF NAME0123.OLX  make an outline file from a TrueType or "
    "OpenType font\n";

template <class... Args>
[[noreturn]] void Fail(FormatText<Args...> format, const Args&... arguments) {
    PrintError("RGX: %s.\n", Format<Args...>(format, arguments...));
    ExitProgram(1);
}

Bytes Load(std::string_view kind, std::string_view name) {
    auto bytes = ReadFile(name);
    if (!bytes)
        Fail("Unable to read %s file '%s'", kind, name);
    return std::move(*bytes);
}

// Of the causes of a failed write, only a disk without room can be told afterwards. The bytes go to a temporary beside
// the file first, which is gone again, so a disk with less room than they take had none for them.
std::string_view ShortageOfRoom(std::string_view name, size_t bytes) {
    const auto path = HostPath(name);
    struct statvfs disk {};
    if (!path || statvfs(std::filesystem::path(*path).replace_filename(".").c_str(), &disk) != 0)
        return "";
    if (disk.f_files > 0 && disk.f_favail == 0)
        return ": the disk can hold no more files";
    return uint64_t{disk.f_bavail} * disk.f_frsize < bytes ? ": the disk is full" : "";
}

void Store(std::string_view name, ByteView bytes) {
    if (!WriteFile(name, bytes))
        Fail("Unable to write '%s'%s", name, ShortageOfRoom(name, bytes.size()));
}

// FreeType reads a font that is cut short or damaged without a word, and draws what it lacks as blanks. The tables are
// held against each other before FreeType reads them, since some damage makes it slow.
void RequireSoundTables(ByteView font, std::string_view name, std::optional<std::span<const int>> charstrings) {
    if (const uint64_t needed = BytesOfTables(font); needed > font.size())
        Fail("'%s' is damaged or cut short: the font's tables take %d bytes, and only %d are there", name, needed,
             font.size());
    if (const auto damage = TableDamage(font, charstrings))
        Fail("'%s' is damaged: %s", name, damage->glyph ? OutlineFace(font).Described(*damage) : damage->what);
}

// A job draws the characters that it wants, and fails on one that cannot be drawn, so it need not draw the others
// first.
void RequireUsable(const OutlineFace& face, std::string_view name, std::optional<std::span<const int>> ids) {
    if (const std::string damage = face.Damage(ids); !damage.empty())
        Fail("'%s' is damaged: %s", name, damage);
    if (!face)
        Fail("'%s' holds no TrueType or OpenType outlines with a Unicode character map", name);
}

// Each once, in the order of their codes.
std::vector<int> WantedIds(const std::string& charSetName) {
    const auto slots = ParseCharSet(Load("character-set", charSetName));
    if (!slots)
        Fail("'%s' is not a character-set file", charSetName);
    std::vector<int> ids;
    for (const int id : *slots)
        if (id != 0 && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    return ids;
}

void AddCharacter(GeneratorFont& font, OutlineFace& face, int id, const GeneratorJobFile& job) {
    const auto character = face.Rasterise(id);
    if (!character)
        Fail("Character %d of '%s' is damaged or too large", id, job.font);
    const GeneratorGlyphEntry glyph{.id = id,
                                    .horizontalOffset = character->bottomLeft.x,
                                    .verticalOffset = character->bottomLeft.y + font.metrics.belowBase,
                                    .width = character->size.width,
                                    .height = character->size.height,
                                    .setWidth = character->advance};
    if (!AddGlyph(font, glyph, character->runs, job.runLength))
        Fail("Character %d of '%s' is too large for a bitmap font at %.1f points", id, job.font, job.points);
}

void RunJob(const std::string& jobName) {
    const auto [job, error] = ParseGeneratorJob(DecodeText(Load("job", jobName)));
    if (!error.empty())
        Fail("Bad job file '%s': %s", jobName, error);
    const std::vector<int> ids = WantedIds(job.charSetName);

    const Bytes file = Load("outline", job.font);
    const auto outline = ParseOutlineFile(file);
    if (!outline)
        Fail("'%s' is not an outline file; RGX --wrap makes one from a font", job.font);
    // The charstrings that the job draws are followed once FreeType has found their glyphs.
    RequireSoundTables(outline->font, job.font, std::span<const int>());
    OutlineFace face(outline->font);
    RequireUsable(face, job.font, ids);
    const auto metrics = face.Scale(job);
    if (!metrics)
        Fail("Unable to scale '%s' to %.1f points at %d x %d dots per inch: the em must be 1 to %d dots", job.font,
             job.points, job.hdpi, job.vdpi, MAX_EM_DOTS);

    GeneratorFont font{std::string(outline->description), *metrics};
    for (const int id : ids)
        AddCharacter(font, face, id, job);
    if (job.kerning)
        font.kernPairs = face.KernPairs(ids);
    Store(job.bitmapName, GeneratorFontBytes(font));
}

void Wrap(const std::string& fontName, const std::string& outlineName) {
    const Bytes font = Load("font", fontName);
    RequireSoundTables(font, fontName, std::nullopt);
    const OutlineFace face(font);
    RequireUsable(face, fontName, std::nullopt);
    Store(outlineName, OutlineFileBytes({face.Description(), font}));
}

}  // namespace

int GeneratorMain(const Arguments& arguments) {
    if (arguments.size() == 3 && arguments[0] == "--wrap") {
        Wrap(DosName(arguments[1]), DosName(arguments[2]));
    } else if (arguments.size() == 1 && !arguments[0].starts_with("--")) {
        RunJob(DosName(arguments[0]));
    } else {
        const bool asked = arguments == Arguments{"--help"};
        ConsoleWrite(asked ? Stream::Output : Stream::Error, USAGE);
        return asked ? 0 : 1;
    }
    return 0;
}
