/*
 * Parses, queries, builds and writes generator fonts. ParseGeneratorFont checks the tables and
 * each glyph once, and the query functions rely on that: they slice glyphData without testing
 * again. GlyphRuns turns the three storage forms into one list of runs, from which GlyphRows
 * paints its rows. In the other direction AddGlyph picks a form and appends to glyphData and
 * glyphs together, and GeneratorFontBytes lays the finished font out as a file. Offsets in glyph
 * entries count from the start of glyphData, not of the file.
 */
#include "installer/generator/generator_font.h"

#include <algorithm>

#include "fontfiles/formats/byte_io.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

constexpr std::string_view MAGIC = "B1.1";
// The two 8-byte tables and the 4-byte offset of the glyph data fill bytes 166 to 185; the name
// has 34 bytes and the metrics 24.
constexpr size_t TABLES_AT = 166, NAME_AT = 222, METRICS_AT = 256, METRICS_END = 280;
// These sizes must agree with what ReadEntry and WriteEntry move, and with the three words of a
// kerning pair.
constexpr size_t ENTRY_BYTES = 22, KERN_PAIR_BYTES = 6;
constexpr size_t MAX_DATA_LENGTH = 0xFFFF;
constexpr int FLAG_RAW = 1, FLAG_WORD_RUNS = 2;
constexpr int WIDEST_BYTE_RUNS = 0xFF;

struct Table {
    size_t offset = 0, count = 0;
};

// Eight bytes: a 32-bit offset, two bytes that are ignored, and a 16-bit count.
Table ReadTable(ByteReader& in) {
    const size_t offset = in.U32();
    in.Skip(2);
    return {offset, in.U16()};
}

void WriteTable(ByteWriter& out, Table table) {
    out.U32(table.offset);
    out.Fill(2);
    out.U16(table.count);
}

// The offset of an empty table means nothing.
bool Holds(ByteView file, Table table, size_t recordBytes) {
    // Comparing with the space left after the offset avoids a sum that could overflow; the offset
    // is tested first so that the subtraction cannot wrap.
    return table.count == 0 || (table.offset <= file.size() && table.count * recordBytes <= file.size() - table.offset);
}

// The order of the reads is the file's layout, and braced initialisers run from left to right, so
// cellSize is read before belowBase. WriteMetrics must mirror each step.
GeneratorMetrics ReadMetrics(ByteReader& in) {
    GeneratorMetrics metrics{.cellSize = in.I16(), .belowBase = in.I16()};
    in.Skip(4);
    metrics.referenceWidth = in.I16();
    in.Skip(8);
    metrics.pointTenths = in.I16();
    metrics.resolution = in.I16();
    in.Skip(2);
    return metrics;
}

void WriteMetrics(ByteWriter& out, const GeneratorMetrics& metrics) {
    out.U16(metrics.cellSize);
    out.U16(metrics.belowBase);
    out.Fill(4);
    out.U16(metrics.referenceWidth);
    out.Fill(8);
    out.U16(metrics.pointTenths);
    out.U16(metrics.resolution);
    out.Fill(2);
}

GeneratorGlyphEntry ReadEntry(ByteReader& in) {
    GeneratorGlyphEntry glyph{.id = in.U16()};
    in.Skip(2);
    glyph.horizontalOffset = in.I16();
    glyph.verticalOffset = in.I16();
    glyph.width = in.U16();
    glyph.height = in.U16();
    glyph.setWidth = in.I16();
    glyph.dataOffset = in.U32();
    glyph.dataLength = in.U16();
    const int flags = in.U16();
    // The raw flag wins when both flags are set.
    glyph.form = flags & FLAG_RAW ? GlyphForm::Raw : flags & FLAG_WORD_RUNS ? GlyphForm::WordRuns : GlyphForm::ByteRuns;
    return glyph;
}

void WriteEntry(ByteWriter& out, const GeneratorGlyphEntry& glyph) {
    // The 0 after the id fills the two bytes that ReadEntry skips.
    for (const int word :
         {glyph.id, 0, glyph.horizontalOffset, glyph.verticalOffset, glyph.width, glyph.height, glyph.setWidth})
        out.U16(word);
    out.U32(glyph.dataOffset);
    out.U16(glyph.dataLength);
    out.U16(glyph.form == GlyphForm::Raw ? FLAG_RAW : glyph.form == GlyphForm::WordRuns ? FLAG_WORD_RUNS : 0);
}

// Visits the runs of run-length data. False when the data ends early or a run leaves the glyph.
template <class Visit>
bool DecodeRuns(ByteView data, const GeneratorGlyphEntry& glyph, Visit visit) {
    // Counts, starts and lengths are all one byte wide, or all two bytes with the low byte first.
    const size_t step = glyph.form == GlyphForm::WordRuns ? 2 : 1;
    const auto take = [&] {
        const int number = step == 2 ? data[0] | data[1] << 8 : data[0];
        data = data.subspan(step);
        return number;
    };
    for (int row = 0; row < glyph.height; ++row) {
        if (data.size() < step)
            return false;
        // Each row opens with its number of runs, then a start and a length for each. In byte form
        // 2, 0, 3, 5, 1 is a row with dots 0 to 2 and dot 5 black.
        const size_t count = take();
        // Testing for the whole row here lets take() read without a check of its own.
        if (data.size() < count * 2 * step)
            return false;
        for (size_t index = 0; index < count; ++index) {
            // The braces guarantee that the start is taken before the length; function arguments
            // would have no such order.
            const GlyphRun run{row, take(), take()};
            if (run.start + run.length > glyph.width)
                return false;
            visit(run);
        }
    }
    return true;
}

// The data bounds must be tested before BitmapGlyphData slices by them. Raw data needs no test of
// its length against the glyph's size, since AppendRowRuns reads missing bits as white. The limit
// on the sides also keeps row * width within an int: 8191 * 8191 is about 67 million.
bool IsSound(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    if (glyph.width > MAX_GLYPH_DOTS || glyph.height > MAX_GLYPH_DOTS ||
        !Holds(font.glyphData, {glyph.dataOffset, glyph.dataLength}, 1))
        return false;
    return glyph.dataLength == 0 || glyph.form == GlyphForm::Raw ||
           DecodeRuns(BitmapGlyphData(font, glyph), glyph, [](GlyphRun) {});
}

// The runs must be sorted by row. One that is out of order would hold up the search at its place,
// and the rows after it would be written as empty.
void EncodeRuns(Bytes& data, const GeneratorGlyphEntry& glyph, std::span<const GlyphRun> runs) {
    const auto put = [&](size_t number) {
        data.push_back(static_cast<uint8_t>(number));
        if (glyph.form == GlyphForm::WordRuns)
            data.push_back(static_cast<uint8_t>(number >> 8));
    };
    auto run = runs.begin();
    for (int row = 0; row < glyph.height; ++row) {
        const auto rowEnd = std::find_if(run, runs.end(), [row](const GlyphRun& other) { return other.row != row; });
        // A row without runs still gets its count of 0, since DecodeRuns expects a count for each
        // row. In byte form the width is at most 255, so separate runs number at most 128 and the
        // count fits.
        put(rowEnd - run);
        for (; run != rowEnd; ++run) {
            put(run->start);
            put(run->length);
        }
    }
}

// Rows follow one another without padding: in a glyph 10 dots wide, row 1 begins at bit 10 of its
// data. GlyphRuns reads them back with the same arithmetic.
void EncodeRaw(Bytes& data, const GeneratorGlyphEntry& glyph, std::span<const GlyphRun> runs) {
    // The new bytes start out white, and SetBits only ever blackens.
    data.resize(glyph.dataOffset + glyph.dataLength);
    for (const GlyphRun& run : runs)
        SetBits(data, glyph.dataOffset * 8 + run.row * glyph.width + run.start, run.length);
}

}  // namespace

std::optional<GeneratorFont> ParseGeneratorFont(ByteView file) {
    // The length test covers the fixed header, so the name and the metrics can be taken without
    // further checks.
    if (file.size() < METRICS_END || !AsText(file).starts_with(MAGIC))
        return std::nullopt;
    ByteReader in(file);
    in.Seek(TABLES_AT);
    const Table kerning = ReadTable(in), directory = ReadTable(in);
    // An offset beyond the end gives empty glyph data; a glyph that claims any bytes is then
    // refused by IsSound.
    const ByteView data = file.subspan(std::min<size_t>(in.U32(), file.size()));
    if (!Holds(file, kerning, KERN_PAIR_BYTES) || !Holds(file, directory, ENTRY_BYTES))
        return std::nullopt;

    // The name ends at its first NUL, or fills all 34 bytes when there is none.
    const std::string_view name = AsText(file).substr(NAME_AT, METRICS_AT - NAME_AT);
    in.Seek(METRICS_AT);
    GeneratorFont font{.name = std::string(name.substr(0, name.find('\0'))),
                       .metrics = ReadMetrics(in),
                       .glyphData = Bytes(data.begin(), data.end())};
    // Holds has passed the tables, so only an empty one can still have an offset past the end, and
    // the clamp matters for that case alone.
    in.Seek(std::min(directory.offset, file.size()));
    // Each entry is checked as it arrives, against the glyphData stored above; that must therefore
    // be filled first.
    while (font.glyphs.size() < directory.count)
        if (!IsSound(font, font.glyphs.emplace_back(ReadEntry(in))))
            return std::nullopt;
    in.Seek(std::min(kerning.offset, file.size()));
    while (font.kernPairs.size() < kerning.count)
        font.kernPairs.push_back({in.U16(), in.U16(), in.I16()});
    return font;
}

std::optional<GeneratorFont> BitmapFontOpen(std::string_view name) {
    const auto file = ReadFile(name);
    if (!file) {
        PrintError("Unable to open Bitmap font '%s'\n", name);
        return std::nullopt;
    }
    auto font = ParseGeneratorFont(*file);
    if (!font)
        PrintError("Bitmap Font '%s' bad format\n", name);
    return font;
}

GeneratorGlyphEntry BitmapGlyphEntry(const GeneratorFont& font, int id) {
    const auto found = std::ranges::find(font.glyphs, id, &GeneratorGlyphEntry::id);
    return found == font.glyphs.end() ? GeneratorGlyphEntry{.id = id} : *found;
}

ByteView BitmapGlyphData(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    // The offset of a glyph without data was never checked against a slice, so it is not used.
    return glyph.dataLength == 0 ? ByteView() : ByteView(font.glyphData).subspan(glyph.dataOffset, glyph.dataLength);
}

int KernAmount(const GeneratorFont& font, int first, int second) {
    // Searching from the back makes a later pair override an earlier one for the same ids.
    const auto found = std::find_if(font.kernPairs.rbegin(), font.kernPairs.rend(),
                                    [=](const KernPair& pair) { return pair.first == first && pair.second == second; });
    return found == font.kernPairs.rend() ? 0 : found->amount;
}

std::vector<GlyphRun> GlyphRuns(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    const ByteView data = BitmapGlyphData(font, glyph);
    std::vector<GlyphRun> runs;
    if (glyph.form == GlyphForm::Raw) {
        for (int row = 0; row < glyph.height; ++row)
            AppendRowRuns(runs, row, data, row * glyph.width, glyph.width);
    } else {
        // A byte-form run takes two bytes, so this is room enough for either run-length form.
        runs.reserve(data.size() / 2);
        // Runs of length 0 are valid in the data but hold no black dots, so they are left out. A
        // glyph without data stops at its first row and gives no runs.
        DecodeRuns(data, glyph, [&](GlyphRun run) {
            if (run.length > 0)
                runs.push_back(run);
        });
    }
    return runs;
}

DotRows GlyphRows(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    DotRows rows{{glyph.width, glyph.height}};
    for (const GlyphRun& run : GlyphRuns(font, glyph))
        SetBits(rows.Row(run.row), run.start, run.length);
    return rows;
}

// For 300 by 40 dots with 100 runs, the run form needs (40 + 2 * 100) * 2 = 480 bytes, with words
// because 300 exceeds 255; the raw form needs 12000 / 8 = 1500.
bool AddGlyph(GeneratorFont& font, GeneratorGlyphEntry glyph, std::span<const GlyphRun> runs, bool runLength) {
    const bool words = glyph.width > WIDEST_BYTE_RUNS;
    const size_t runBytes = (glyph.height + 2 * runs.size()) * (words ? 2 : 1);
    const size_t rawBytes = BytesForDots(glyph.width * glyph.height);
    // The wanted form yields only when its length exceeds the 16-bit length field: 800 by 800 dots
    // take 80000 bytes raw, so they are stored as runs.
    const bool raw = runLength ? runBytes > MAX_DATA_LENGTH : rawBytes <= MAX_DATA_LENGTH;
    glyph.form = raw ? GlyphForm::Raw : words ? GlyphForm::WordRuns : GlyphForm::ByteRuns;
    // The data goes to the end of glyphData, so the offset must be taken before encoding.
    glyph.dataOffset = font.glyphData.size();
    glyph.dataLength = raw ? rawBytes : runBytes;
    // Nothing has been added yet, so a refused glyph leaves the font unchanged.
    if (glyph.dataLength > MAX_DATA_LENGTH)
        return false;
    (raw ? EncodeRaw : EncodeRuns)(font.glyphData, glyph, runs);
    font.glyphs.push_back(glyph);
    return true;
}

Bytes GeneratorFontBytes(const GeneratorFont& font) {
    // The directory follows the header, then come the kerning pairs and the glyph data. With two
    // glyphs and one pair these begin at 280, 280 + 2 * 22 = 324 and 324 + 6 = 330.
    const Table directory{METRICS_END, font.glyphs.size()};
    const Table kerning{directory.offset + directory.count * ENTRY_BYTES, font.kernPairs.size()};
    Bytes file;
    ByteWriter out(file);
    out.Put(MAGIC);
    // The writer appends to the file, so growing it to a fixed offset both fills the gap and moves
    // the next write there.
    file.resize(TABLES_AT);
    WriteTable(out, kerning);
    WriteTable(out, directory);
    out.U32(kerning.offset + kerning.count * KERN_PAIR_BYTES);
    file.resize(NAME_AT);
    // One byte less than the field is used, which leaves a NUL after the longest name.
    out.Put(font.name.substr(0, METRICS_AT - NAME_AT - 1));
    file.resize(METRICS_AT);
    WriteMetrics(out, font.metrics);
    for (const GeneratorGlyphEntry& glyph : font.glyphs)
        WriteEntry(out, glyph);
    for (const KernPair& pair : font.kernPairs)
        for (const int word : {pair.first, pair.second, pair.amount})
            out.U16(word);
    out.Put(font.glyphData);
    return file;
}
