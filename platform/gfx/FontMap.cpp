#include "platform/gfx/FontMap.h"

#include "platform/base/Sanitizers.h"

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <string_view>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <set>
#if defined(KOLVANE_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace gfx::fontmap {
namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kNarrow = "Liberation Sans Narrow";
constexpr const char* kCondensedFallback = "DejaVu Sans Condensed";
// Glyphs missing from Liberation (symbols, many scripts) come from DejaVu.
constexpr const char* kFamilies[] = {kSans, kNarrow, "DejaVu Sans", kCondensedFallback};
// Emoji (⚽ 🔥 🏆) come from a colour font; without it they are boxes of hex
// digits. Debian's fonts-noto-color-emoji; the one file, not its folder,
// which other Noto packages share: no other family may join the fallbacks.
constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr const char* kDebianEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Where Debian's font packages put our families (fonts-liberation2,
// fonts-liberation for the narrow cut, fonts-dejavu-core).
constexpr const char* kDebianFolders[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
                                          "/usr/share/fonts/truetype/dejavu"};

// Elsewhere: the files of a family, by the system's own configuration.
std::set<std::string> familyFiles(const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::set<std::string> files; // sorted: the same order every run
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<const char*>(file));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

std::set<std::string> familyFolders(const char* family)
{
    std::set<std::string> folders;
    for (const std::string& file : familyFiles(family))
        folders.insert(std::filesystem::path(file).parent_path().string());
    return folders;
}

// The colour emoji font's file, if installed.
std::string emojiFile()
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(kDebianEmojiFile, ec))
        return kDebianEmojiFile;
    const auto files = familyFiles(kEmojiFamily);
    return files.empty() ? std::string() : *files.begin();
}

bool hasFamily(FcConfig* config, const char* family)
{
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            if (std::string_view(reinterpret_cast<const char*>(name)) == family)
                return true;
        }
    }
    return false;
}

// Whole folders, not single files: fontconfig then reads them from its
// caches (the system's, made when the packages were installed) instead of
// scanning every file on every start.
// The system's cache folders; and fonts of fixed-size pictures (the colour
// emoji's are 128 px) scaled to the size asked for, as the system's own
// configuration does: otherwise an emoji is drawn five times a 20-pt text.
constexpr const char* kPinnedConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix>
          <name>pixelsizefixupfactor</name> <double>0</double>
          <double>0</double> <name>pixelsizefixupfactor</name>
        </matrix>
      </times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>)";

struct PinnedFonts {
    FcConfig* config = nullptr;
    bool hasNarrow = false;
};

// fontconfig keeps what it loads for the whole process behind encoded
// offsets, which the leak checker takes for leaks. Left unseen here, they
// are never matched against the suppressions, which would symbolize a stack
// in every test process (half a second of each).
struct LeakCheckerPause {
#if defined(KOLVANE_ADDRESS_SANITIZER)
    LeakCheckerPause() { __lsan_disable(); }
    ~LeakCheckerPause() { __lsan_enable(); }
#endif
};

const PinnedFonts& pinnedFonts()
{
    static const PinnedFonts fonts = [] {
        [[maybe_unused]] LeakCheckerPause pause;
        PinnedFonts pinned;
        FcInit();
        pinned.config = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(pinned.config, reinterpret_cast<const FcChar8*>(kPinnedConfiguration), FcFalse);
        std::set<std::string> folders;
        for (const char* folder : kDebianFolders) {
            std::error_code ec;
            if (std::filesystem::is_directory(folder, ec))
                folders.insert(folder);
        }
        if (folders.empty()) {
            for (const char* family : kFamilies)
                folders.merge(familyFolders(family));
        }
        bool any = false;
        for (const std::string& folder : folders)
            any = FcConfigAppFontAddDir(pinned.config, reinterpret_cast<const FcChar8*>(folder.c_str())) || any;
        pinned.hasNarrow = any && hasFamily(pinned.config, kNarrow);
        if (const std::string emoji = emojiFile(); any && !emoji.empty())
            FcConfigAppFontAddFile(pinned.config, reinterpret_cast<const FcChar8*>(emoji.c_str()));
        if (!any) {
            // None of our families is installed: the system's own choice is
            // better than no text at all.
            FcConfigDestroy(pinned.config);
            pinned.config = FcInitLoadConfigAndFonts();
        }
        return pinned;
    }();
    return fonts;
}

struct ThreadContext {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;

    ThreadContext()
    {
        // fontconfig is set up before the font map, whose own thread would
        // otherwise load the system's configuration meanwhile.
        FcConfig* config = pinnedFonts().config;
        [[maybe_unused]] LeakCheckerPause pause;
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (PANGO_IS_FC_FONT_MAP(map))
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~ThreadContext()
    {
        g_object_unref(context);
        g_object_unref(map);
    }
};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

} // namespace

PangoContext* context()
{
    thread_local ThreadContext threadContext;
    return threadContext.context;
}

std::string familyFor(const Font& font)
{
    if (contains(font.name, "Condensed") || contains(font.name, "Narrow"))
        return pinnedFonts().hasNarrow ? kNarrow : kCondensedFallback;
    return kSans;
}

PangoFontDescription* describe(const Font& font)
{
    const std::string_view name = font.name;
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familyFor(font).c_str());
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    if (contains(name, "Bold") || contains(name, "Heavy") || contains(name, "Black"))
        weight = PANGO_WEIGHT_BOLD;
    else if (contains(name, "Medium") || contains(name, "Semibold"))
        weight = PANGO_WEIGHT_SEMIBOLD; // nearest installed face: bold
    else if (contains(name, "Light") || contains(name, "Thin"))
        weight = PANGO_WEIGHT_LIGHT;
    pango_font_description_set_weight(description, weight);
    if (contains(name, "Italic") || contains(name, "Oblique"))
        pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    const double size = font.size > 0 ? font.size : 17;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

} // namespace gfx::fontmap

