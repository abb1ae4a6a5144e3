// The ways to a printer. Each is a device, file or pipe of the host, and none of them ever blocks for good.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/host.h"

// A port is opened when it is first needed and then stays open. Bytes are never translated.
class Port {
public:
    // These count from 0. KV_LPT1 and KV_COM1 and their like name what stands for them, else the host's own devices do.
    static Port Parallel(int number);
    static Port Serial(int number);
    // What KV_PRN names, else a fresh PRN.PCL in the current folder.
    static Port StandardPrinter();
    // A file by its DOS name, which starts empty.
    static Port FreshFile(std::string_view name);

    Port() = default;
    Port(Port&& other) noexcept;
    Port& operator=(Port&& other) noexcept;
    ~Port();

    // False when it is missing, forbidden, or a pipe that nobody reads.
    bool Open();
    // The number of bytes taken. It falls short when the port fails or has taken nothing for that long.
    size_t Send(ByteView bytes, Duration patience);

private:
    enum class Making { Never, WhenMissing, Afresh };

    Port(std::string name, Making making) : name_(std::move(name)), making_(making) {}
    static Port FromSetting(const std::string& setting, std::string fallback, Making making);

    void Close();

    std::string name_;
    Making making_ = Making::Never;
    int descriptor_ = -1;
    bool device_ = false;
};
