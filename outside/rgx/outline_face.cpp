#include "outside/rgx/outline_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fontfiles/formats/byte_io.h"
#include "installer/generator/outline_file.h"
#include "outside/rgx/pair_positioning.h"

namespace {

constexpr double POINTS_PER_INCH = 72;
// FreeType counts lengths in 64ths of a dot and factors in 65536ths.
constexpr int DOT = 64;
constexpr double UNITY = 0x10000;
// Hinting across moves stems by up to two dots. Only letters as small as a screen's gain more by it than they lose.
constexpr int WIDEST_EM_HINTED_ACROSS = 20;
// The first word of a TrueType or OpenType font, whose table directory it begins, and that of a collection of fonts.
constexpr uint32_t SFNT_VERSIONS[] = {0x00010000, 0x4F54544F, 0x74727565, 0x74797031};  // 1.0, OTTO, true, typ1
constexpr uint32_t COLLECTION_TAG = 0x74746366;                                         // ttcf
constexpr size_t FIRST_FONT_AT = 12, TABLE_COUNT_AT = 4, FIRST_TABLE_AT = 12, TABLE_RECORD_BYTES = 16;

int WholeDots(FT_Pos length) { return static_cast<int>(std::lround(static_cast<double>(length) / DOT)); }

double Radians(double degrees) { return std::fmod(degrees, 360) * std::numbers::pi / 180; }

// Slants, then turns clockwise. The angles are those on paper, where a dot need not be square.
FT_Matrix SlantAndTurn(const GeneratorJobFile& job) {
    const double slant = std::tan(Radians(job.obliqueAngle));
    const double sine = std::sin(Radians(job.rotationAngle)), cosine = std::cos(Radians(job.rotationAngle));
    const double aspect = static_cast<double>(job.hdpi) / job.vdpi;
    const auto fixed = [](double factor) { return std::lround(factor * UNITY); };
    return {.xx = fixed(cosine),
            .xy = fixed((cosine * slant + sine) * aspect),
            .yx = fixed(-sine / aspect),
            .yy = fixed(cosine - sine * slant)};
}

// So that every size and offset fits a glyph entry.
bool WithinReach(const FT_GlyphSlotRec& slot) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot.outline, &box);
    // Rounding outwards can add a dot on either side.
    constexpr FT_Pos REACH = (MAX_GLYPH_DOTS - 2) * DOT;
    return std::ranges::all_of(std::initializer_list<FT_Pos>{box.xMin, box.yMin, slot.advance.x},
                               [](FT_Pos length) { return length >= -REACH && length <= REACH; }) &&
           box.xMax <= box.xMin + REACH && box.yMax <= box.yMin + REACH;
}

// Hints move some advances by a dot, which would rob a fixed-pitch font of its pitch.
FT_Pos Advance(const FT_GlyphSlotRec& slot) {
    return FT_IS_FIXED_WIDTH(slot.face) ? slot.linearHoriAdvance / (static_cast<int>(UNITY) / DOT) : slot.advance.x;
}

RasterisedCharacter CutToInk(const FT_GlyphSlotRec& slot) {
    RasterisedCharacter character{.advance = WholeDots(Advance(slot))};
    const FT_Bitmap& bitmap = slot.bitmap;
    const size_t rowBytes = bitmap.pitch;
    const ByteView rows(bitmap.buffer, rowBytes * bitmap.rows);
    character.runs.reserve(size_t{2} * bitmap.rows);
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row)
        AppendRowRuns(character.runs, row, rows, row * rowBytes * 8, static_cast<int>(bitmap.width));
    if (character.runs.empty())
        return character;

    const auto extent = [](const GlyphRun& run) { return RectAt({run.start, run.row}, {run.length, 1}); };
    Rect ink = extent(character.runs.front());
    for (const GlyphRun& run : character.runs)
        ink = Union(ink, extent(run));
    for (GlyphRun& run : character.runs)
        run = {run.row - ink.y0, run.start - ink.x0, run.length};
    character.bottomLeft = {slot.bitmap_left + ink.x0, slot.bitmap_top - 1 - ink.y1};
    character.size = {ink.Width(), ink.Height()};
    return character;
}

// Empty when the font has no such table.
Bytes FontTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return {};
    Bytes table(length);
    return FT_Load_Sfnt_Table(face, tag, 0, table.data(), &length) == 0 ? table : Bytes();
}

// In the same units and order as PairAdjustments gives.
std::vector<int> KernTableAmounts(FT_Face face, std::span<const int> glyphs) {
    std::vector<int> amounts;
    for (const int first : glyphs) {
        for (const int second : glyphs) {
            FT_Vector shift{};
            FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &shift);
            amounts.push_back(static_cast<int>(shift.x));
        }
    }
    return amounts;
}

}  // namespace

uint64_t BytesOfTables(ByteView font) {
    ByteReader reader(font, ByteOrder::Big);
    uint64_t start = 0;
    uint32_t version = reader.U32();
    if (version == COLLECTION_TAG) {
        reader.Seek(FIRST_FONT_AT);
        start = reader.U32();
        reader.Seek(start);
        version = reader.U32();
    }
    // FreeType itself refuses the other forms that it reads when they are cut short.
    if (std::ranges::find(SFNT_VERSIONS, version) == std::end(SFNT_VERSIONS))
        return 0;
    reader.Seek(start + TABLE_COUNT_AT);
    const int tables = reader.U16();
    uint64_t end = start + FIRST_TABLE_AT + TABLE_RECORD_BYTES * tables;
    reader.Seek(start + FIRST_TABLE_AT);
    for (int table = 0; table < tables && reader; ++table) {
        reader.Skip(8);  // tag and checksum
        // From the start of the file, in a collection too.
        const uint64_t offset = reader.U32(), length = reader.U32();
        end = std::max(end, offset + length);
    }
    return end;
}

struct OutlineFace::State {
    FT_Library library = nullptr;  // owns the face
    FT_Face face = nullptr;
    FT_Matrix transform{};
    // Of a font with TrueType outlines: where each glyph's outline begins in the glyph table, and that table's size.
    Bytes locations;
    bool longLocations = false;
    FT_ULong glyphTableBytes = 0;

    FT_UInt GlyphIndex(int id) const { return FT_Get_Char_Index(face, CodePointOfOutlineId(id)); }

    // FreeType draws a glyph whose outline lies beyond the glyph table, or has no place in it, as a blank.
    bool OutlineInTable(FT_UInt index) const {
        if (locations.empty())
            return true;
        ByteReader reader(locations, ByteOrder::Big);
        reader.Seek(index * (longLocations ? 4 : 2));
        // Short entries count words.
        const auto next = [&] { return longLocations ? FT_ULong{reader.U32()} : FT_ULong{reader.U16()} * 2; };
        const FT_ULong begin = next(), end = next();
        return reader && (begin == end || (begin < end && end <= glyphTableBytes));
    }
};

OutlineFace::OutlineFace(ByteView font) : state_(std::make_unique<State>()) {
    if (FT_Init_FreeType(&state_->library) != 0 ||
        FT_New_Memory_Face(state_->library, font.data(), std::ssize(font), 0, &state_->face) != 0)
        return;
    State& state = *state_;
    state.locations = FontTable(state.face, TTAG_loca);
    FT_Load_Sfnt_Table(state.face, TTAG_glyf, 0, nullptr, &state.glyphTableBytes);
    if (const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(state.face, FT_SFNT_HEAD)))
        state.longLocations = head->Index_To_Loc_Format != 0;
}

OutlineFace::~OutlineFace() { FT_Done_FreeType(state_->library); }

OutlineFace::operator bool() const {
    const FT_Face face = state_->face;
    return face && FT_IS_SFNT(face) && FT_IS_SCALABLE(face) && face->charmap;
}

std::string OutlineFace::Description() const {
    const FT_Face face = state_->face;
    const std::string family = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    return style.empty() || style == "Regular" ? family : family + ' ' + style;
}

std::optional<GeneratorMetrics> OutlineFace::Scale(const GeneratorJobFile& job) {
    const double emAcross = job.points * job.hdpi / POINTS_PER_INCH, emDown = job.points * job.vdpi / POINTS_PER_INCH;
    if (std::min(emAcross, emDown) < 1 || std::max(emAcross, emDown) > MAX_EM_DOTS ||
        FT_Set_Char_Size(state_->face, 0, std::lround(job.points * DOT), job.hdpi, job.vdpi) != 0)
        return std::nullopt;
    state_->transform = SlantAndTurn(job);
    const FT_Size_Metrics& line = state_->face->size->metrics;
    const int above = std::clamp(WholeDots(line.ascender), 0, MAX_GLYPH_DOTS);
    const int below = std::clamp(-WholeDots(line.descender), 0, MAX_GLYPH_DOTS);
    return GeneratorMetrics{.cellSize = above + below,
                            .belowBase = below,
                            .referenceWidth = static_cast<int>(std::lround(emAcross)),
                            .pointTenths = static_cast<int>(std::lround(job.points * 10)),
                            .resolution = job.vdpi};
}

std::optional<RasterisedCharacter> OutlineFace::Rasterise(int id) {
    const FT_UInt index = state_->GlyphIndex(id);
    if (index == 0)
        return RasterisedCharacter{};
    // Hinted while still upright, so that a character has one set width at every angle.
    const bool small = state_->face->size->metrics.x_ppem <= WIDEST_EM_HINTED_ACROSS;
    const FT_Int32 hinting = small ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(state_->face, index, hinting | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = state_->face->glyph;
    if (slot->outline.n_points == 0 && !state_->OutlineInTable(index))
        return std::nullopt;
    FT_Outline_Transform(&slot->outline, &state_->transform);
    if (!WithinReach(*slot) || FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return std::nullopt;
    return CutToInk(*slot);
}

std::vector<KernPair> OutlineFace::KernPairs(std::span<const int> ids) const {
    const FT_Face face = state_->face;
    std::vector<int> present, glyphs;
    for (const int id : ids) {
        if (const FT_UInt index = state_->GlyphIndex(id)) {
            present.push_back(id);
            glyphs.push_back(static_cast<int>(index));
        }
    }
    const std::vector<int> amounts =
        FT_HAS_KERNING(face) ? KernTableAmounts(face, glyphs) : PairAdjustments(FontTable(face, TTAG_GPOS), glyphs);

    std::vector<KernPair> pairs;
    for (size_t at = 0; at < amounts.size() && pairs.size() < MAX_KERN_PAIRS; ++at)
        if (const int dots = amounts[at] == 0 ? 0 : WholeDots(FT_MulFix(amounts[at], face->size->metrics.x_scale)))
            pairs.push_back({present[at / present.size()], present[at % present.size()], dots});
    return pairs;
}
