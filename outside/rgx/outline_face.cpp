#include "outside/rgx/outline_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "installer/generator/outline_file.h"
#include "outside/rgx/font_tables.h"
#include "outside/rgx/pair_positioning.h"
#include "platform/format.h"

namespace {

constexpr double POINTS_PER_INCH = 72;
// FreeType counts lengths in 64ths of a dot and factors in 65536ths.
constexpr int DOT = 64;
constexpr double UNITY = 0x10000;
// Hinting across moves stems by up to two dots. Only letters as small as a screen's gain more by it than they lose.
constexpr int WIDEST_EM_HINTED_ACROSS = 20;
// A glyph's header may be this part of an em off its points.
constexpr int HEADER_ROUNDING_PER_EM = 256;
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

struct OutlineFace::State {
    ByteView font;
    FT_Library library = nullptr;  // owns the face
    FT_Face face = nullptr;
    FT_Matrix transform{};

    FT_UInt GlyphIndex(int id) const { return FT_Get_Char_Index(face, CodePointOfOutlineId(id)); }

    // The first character that the map gives the glyph, if any.
    std::optional<FT_ULong> CharacterOf(int glyph) const {
        FT_UInt index = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index))
            if (static_cast<int>(index) == glyph)
                return code;
        return std::nullopt;
    }

    // FreeType keeps the maps of cmap that it can read, in the directory's order, and adds maps of its own after them.
    std::optional<FontDamage> DroppedMap() const {
        int kept = 0;
        for (const MapRecord& map : UnicodeMaps(font)) {
            const auto same = [&](FT_CharMap charmap) {
                return charmap->platform_id == map.platform && charmap->encoding_id == map.encoding &&
                       FT_Get_CMap_Format(charmap) == map.format;
            };
            while (kept < face->num_charmaps && !same(face->charmaps[kept]))
                ++kept;
            if (kept++ == face->num_charmaps)
                return FontDamage{Format("its map of cmap for platform %d, encoding %d cannot be read as format %d",
                                         map.platform, map.encoding, map.format)};
        }
        return std::nullopt;
    }

    // FreeType runs a TrueType font's programs when it first draws a glyph hinted at a size, and a program that fails
    // fails every glyph. 24 points at 300 dots per inch, as the installer makes.
    std::optional<FontDamage> HintingDamage() const {
        constexpr int EM_DOTS = 100;
        FT_UInt glyph = 0;
        FT_Get_First_Char(face, &glyph);
        if (FT_Set_Pixel_Sizes(face, EM_DOTS, EM_DOTS) != 0)
            return FontDamage{Format("it cannot be scaled to an em of %d dots", EM_DOTS)};
        if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP) != 0)
            return FontDamage{"it cannot be drawn hinted: the font's programs fail", static_cast<int>(glyph)};
        return std::nullopt;
    }

    // FreeType draws a TrueType glyph whose header says other than its points, as when its contour count is wrong.
    std::optional<std::string> OutlineDamage(const std::optional<GlyphBox>& header) const {
        if (!header)
            return face->glyph->outline.n_points == 0 ? std::nullopt : std::optional<std::string>("it has no bytes");
        FT_BBox drawn{};
        FT_Outline_Get_CBox(&face->glyph->outline, &drawn);
        // Unscaled points are whole font units. Across, FreeType may have moved them to put the left side bearing of
        // the metrics at the pen.
        const long across = drawn.xMax - drawn.xMin, down = drawn.yMax - drawn.yMin;
        const long differences[] = {across - (header->xMax - header->xMin), drawn.yMin - header->yMin,
                                    drawn.yMax - header->yMax};
        // Tools that make a glyph of scaled parts round its header a few units off its points. Damage is far larger.
        const long allowed = std::max<long>(face->units_per_EM / HEADER_ROUNDING_PER_EM, 1);
        if (std::ranges::all_of(differences, [&](long difference) { return std::labs(difference) <= allowed; }))
            return std::nullopt;
        return Format("its outline spans %d x %d units, and its header gives %d x %d", across, down,
                      header->xMax - header->xMin, header->yMax - header->yMin);
    }
};

OutlineFace::OutlineFace(ByteView font) : state_(std::make_unique<State>()) {
    state_->font = font;
    if (FT_Init_FreeType(&state_->library) != 0 ||
        FT_New_Memory_Face(state_->library, font.data(), std::ssize(font), 0, &state_->face) != 0)
        return;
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

std::string OutlineFace::Damage(std::optional<std::span<const int>> ids) const {
    const State& state = *state_;
    std::optional<FontDamage> damage;
    // FreeType knows the form, so what it cannot read is damaged.
    if (!state.face && HasTableDirectory(state.font))
        damage = FontDamage{"its tables cannot be read"};
    if (!damage && !*this)
        return {};
    if (!damage)
        damage = state.DroppedMap();
    std::vector<int> glyphs;
    if (!damage && ids) {
        for (const int id : *ids)
            if (const int glyph = static_cast<int>(state.GlyphIndex(id));
                glyph != 0 && std::ranges::find(glyphs, glyph) == glyphs.end())
                glyphs.push_back(glyph);
    } else if (!damage) {
        glyphs.resize(state.face->num_glyphs);
        std::iota(glyphs.begin(), glyphs.end(), 0);
    }
    // A font is wrapped only once every charstring has been followed; a job follows those that it draws, before
    // FreeType draws them.
    if (!damage && ids)
        damage = CharstringDamage(state.font, glyphs);
    // Only TrueType glyphs have headers and descriptions of their own.
    const TrueTypeGlyphs trueType(damage ? ByteView() : state.font);
    for (auto glyph = glyphs.begin(); !damage && glyph != glyphs.end(); ++glyph) {
        const bool hasHeader = *glyph < trueType.Count();
        std::optional<std::string> what;
        if (FT_Load_Glyph(state.face, *glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            what = "it cannot be read";
        if (!what && hasHeader)
            what = state.OutlineDamage(trueType.Box(*glyph));
        if (!what && hasHeader)
            what = trueType.DescriptionDamage(*glyph);
        if (what)
            damage = FontDamage{std::move(*what), *glyph};
    }
    if (!damage && !ids)
        damage = state.HintingDamage();
    return damage ? Described(*damage) : "";
}

std::string OutlineFace::Described(const FontDamage& damage) const {
    if (!damage.glyph)
        return damage.what;
    const auto character = *this ? state_->CharacterOf(*damage.glyph) : std::nullopt;
    return Format("glyph %d%s: %s", *damage.glyph, character ? Format(" (U+%04X)", *character) : "", damage.what);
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
