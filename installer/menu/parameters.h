// What the menus or the command line collect for one installation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installer/menu/catalogue.h"
#include "installer/menu/point_sizes.h"
#include "platform/console.h"

constexpr double POINTS_PER_INCH = 72.289;
constexpr int SMALLEST_EM_DOTS = 6;
constexpr int DOTS_NOT_SET = -1;

struct Resolution {
    int hdpi = DOTS_NOT_SET, vdpi = DOTS_NOT_SET;
};

enum class FontKind { Portrait, Landscape, SoftScreen, House, HouseScreen };

struct OutputFormat {
    std::string_view name, menuLine;
    Resolution resolution;
    FontKind kind;
    std::string_view versionOption;  // for the converter
    FontKind screenKind = FontKind::SoftScreen;
};

inline constexpr OutputFormat OUTPUT_FORMATS[] = {
    {"PORT", "HP PORT   HP Portrait Soft Font       300x300", {300, 300}, FontKind::Portrait, ""},
    {"LAND", "HP LAND   HP Landscape Soft Font      300x300", {300, 300}, FontKind::Landscape, ""},
    {"2PORT", "HP 2PORT  HP Series II Portrait       300x300", {300, 300}, FontKind::Portrait, "-v2"},
    {"2LAND", "HP 2LAND  HP Series II Landscape      300x300", {300, 300}, FontKind::Landscape, "-v2"},
    {"LASER",
     "KV LASER  Kestrevon Laser Format      300x300",
     {300, 300},
     FontKind::House,
     "-v4",
     FontKind::HouseScreen},
    {"FX", "KV FX     Kestrevon Epson FX          240x216", {240, 216}, FontKind::House, "-v2"},
    {"LQ", "KV LQ     Kestrevon Toshiba/Epson LQ  180x180", {180, 180}, FontKind::House, "-v3"},
    {"MX", "KV MX     Kestrevon Epson MX          120x216", {120, 216}, FontKind::House, "-v1"},
};

// An outside program that installs fonts for an application.
struct Installer {
    std::string_view program, application;
};

struct Typeface {
    TypefaceEntry entry;
    SizeText sizes;
    std::string description;
};

// The download set's name while the user is still to be asked for it.
constexpr std::string_view NAME_TO_ASK = "?";

struct InstallParameters {
    std::vector<Typeface> typefaces;
    int format = 0;  // in OUTPUT_FORMATS
    Resolution resolution;
    bool screenFonts = false;
    Resolution screenResolution;
    std::string mapName, symbolSetCode;
    int characterCount = 0;
    double obliqueAngle = 0;
    bool kernFiles = false;
    bool overwrite = false;
    bool existingFilesDecided = false;

    // An empty directory is the current one; without an outline directory the outlines lie with the data.
    std::string dataDirectory, outlineDirectory, outputDirectory;
    std::vector<Installer> installers;  // those that the batch file is to run
    std::string downloadSetName;        // empty for no download set
    bool quietMode = false;
    double maxEmDots = 0;  // the largest em square that the generator can make

    const std::string& Outlines() const { return outlineDirectory.empty() ? dataDirectory : outlineDirectory; }
};

// The oblique angle that a typed text stands for; 0 for one that is no number.
double ParseAngle(std::string_view text);

// Reports on standard output or standard error, beeps and ends the program with status 1.
[[noreturn]] void FailInstallation(std::string_view message, Stream stream = Stream::Output);
// For a flag that takes no value and was typed with one, such as -qx: the flag as typed, and what follows it.
[[noreturn]] void RefuseFlagValue(std::string_view flag, std::string_view value);
