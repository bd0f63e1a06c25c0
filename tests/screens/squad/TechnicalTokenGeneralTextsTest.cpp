#include "screens/squad/TechnicalTokenGeneralSectionView.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pixels per point the pictures below are drawn at: a phone's screen.
constexpr double kDrawScale = 2;

std::string rectText(const gfx::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "]";
    return out.str();
}

// A pixel box of an image drawn at kDrawScale, in points.
gfx::Rect pointsOf(int minX, int minY, int maxX, int maxY)
{
    return {minX / kDrawScale, minY / kDrawScale, (maxX + 1 - minX) / kDrawScale, (maxY + 1 - minY) / kDrawScale};
}

// `view` alone drawn where it lies in `space`, its direct superview, on a
// clear picture of that view's size: what it draws beyond its own frame shows.
gfx::ImageRef drawnAlone(const ui::View& view, const ui::View& space)
{
    return ui::LayerRenderer::render(*view.layer(), space.bounds().size, kDrawScale, base::now());
}

// Where the art of `row` draws something with sharp edges in its right half,
// in its superview's space: the ball at the end of the matches row, which the
// row's smooth band and gradient are not. Nullopt when nothing is there.
std::optional<gfx::Rect> sharpArtOnTheRight(const ui::ImageView& row, const ui::View& space)
{
    const gfx::ImageRef art = drawnAlone(row, space);
    const gfx::Rect frame = row.frame();
    const int top = int(std::ceil(frame.minY() * kDrawScale)), bottom = int(std::floor(frame.maxY() * kDrawScale));
    const int from = int(std::ceil(frame.midX() * kDrawScale)), to = int(std::floor(frame.maxX() * kDrawScale)) - 1;
    int minX = to, minY = bottom, maxX = -1, maxY = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = from; x < to; ++x) {
            const gfx::Color a = art->pixelAt(x, y), b = art->pixelAt(x + 1, y);
            if (a.a < 0.5 || b.a < 0.5)
                continue;
            const double step = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (step < 0.25)
                continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x + 1);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < 0)
        return std::nullopt;
    return pointsOf(minX, minY, maxX, maxY);
}

// Where a one-line label draws its text in its superview: the text measured
// at the size it is drawn with (shrunk to fit when the label shrinks), no
// wider than the label, placed by the label's alignment and centred in its
// height.
gfx::Rect measuredTextRect(const ui::Label& label)
{
    const gfx::TextStyle style = label.textStyle();
    const gfx::Size needed = gfx::measureText(label.text(), style.font);
    const gfx::Rect frame = label.frame();
    const double width = std::min(needed.width, frame.width());
    double x = frame.x();
    if (style.alignment == gfx::TextAlignment::Center)
        x += (frame.width() - width) / 2;
    else if (style.alignment == gfx::TextAlignment::Right)
        x += frame.width() - width;
    return {x, frame.y() + (frame.height() - needed.height) / 2, width, needed.height};
}

// What a label's drawing inks (its text and the text's shadow), in its
// superview's space, and how high the ink reaches within `lastColumns`
// points of its right end.
struct Ink {
    gfx::Rect box;
    double heightAtTheEnd = 0;
};

std::optional<Ink> inkOf(const ui::Label& label, const ui::View& space, double lastColumns)
{
    const gfx::ImageRef drawn = drawnAlone(label, space);
    int minX = drawn->pixelWidth(), minY = drawn->pixelHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < drawn->pixelHeight(); ++y)
        for (int x = 0; x < drawn->pixelWidth(); ++x)
            if (drawn->pixelAt(x, y).a >= 0.5) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return std::nullopt;
    int endTop = maxY, endBottom = minY;
    for (int y = minY; y <= maxY; ++y)
        for (int x = std::max(minX, maxX - int(lastColumns * kDrawScale)); x <= maxX; ++x)
            if (drawn->pixelAt(x, y).a >= 0.5) {
                endTop = std::min(endTop, y);
                endBottom = std::max(endBottom, y);
            }
    return Ink{pointsOf(minX, minY, maxX, maxY), (endBottom + 1 - endTop) / kDrawScale};
}

// `count` characters (not bytes) of `words` said over and over.
std::string characters(int count, const std::string& words)
{
    std::string text;
    for (std::size_t at = 0; count > 0; at = (at + 1) % words.size()) {
        text += words[at];
        // A character starts at each byte that does not continue one.
        const bool lastOfCharacter = (words[(at + 1) % words.size()] & 0xC0) != 0x80;
        count -= lastOfCharacter ? 1 : 0;
    }
    return text;
}

bool inside(const gfx::Rect& inner, const gfx::Rect& outer, double tolerance = 0.5)
{
    return inner.minX() >= outer.minX() - tolerance && inner.minY() >= outer.minY() - tolerance &&
           inner.maxX() <= outer.maxX() + tolerance && inner.maxY() <= outer.maxY() + tolerance;
}

// The team sheet's General tab in the multi-club edition, its club's
// pictures served by the stand-in content network.
class TechnicalTokenGeneralTextsTest : public OverlayTest {
protected:
    static constexpr int kMultiClubEdition = AppConfigManager::kBoxLicenceMinimum;

    void SetUp() override
    {
        OverlayTest::SetUp();
        // The texts and the bundled pictures the player sees.
        std::ifstream configuration(build_paths::serverFixtures() / "app_configuration.json");
        texts_ = Json::parse(configuration)["*"]["config"]["textos"];
        I18nManager::sharedManager().textsDownloaded(texts_, Json::array());
        base::setResourcesDirectory(build_paths::builtResources());
        AppConfigManager::setResourcePlistOverride("licencia", kMultiClubEdition);
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    }

    void TearDown() override
    {
        AppConfigManager::setResourcePlistOverride("licencia", nullptr);
        AppConfigManager::sharedManager().setCDNBaseURL(std::nullopt);
        AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
        device::Screen::setMain(device::Screen::phone());
        OverlayTest::TearDown();
        base::setResourcesDirectory({});
    }

    std::string caption(const char* reference) const { return texts_["comun"][reference].get<std::string>(); }

    // The own sheet, or another manager's with his club's pictures on the
    // same content network. `shownBefore`, when given, gets the surfaces of
    // the pictures its bars showed before the fill (the bundled ones).
    std::shared_ptr<TechnicalTokenGeneralSectionView> general(Json user, bool own,
                                                              std::vector<const void*>* shownBefore = nullptr)
    {
        if (!own)
            user["cdn_equipo_personalizadas"] = server.server().cdnBaseUrl();
        auto page = TechnicalTokenGeneralSectionView::make();
        root->addSubview(page);
        if (shownBefore)
            for (const auto& bar : page->arrayBackgroundImages())
                shownBefore->push_back(bar->image() ? bar->image()->surface() : nullptr);
        page->fillWithUserDictionary(user, own, false);
        return page;
    }

    static std::shared_ptr<ui::Label> labelReading(const ui::View& page, const std::string& text)
    {
        for (const auto& view : page.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && label->text() == text)
                return label;
        return nullptr;
    }

    TestServer server;
    Json texts_;
};

// The matches row of the multi-club edition ends in a ball: the won, drawn
// and lost captions and counts, as drawn (measured at their size and placed by
// their alignment), keep clear of it on every device, on the own sheet and on
// another manager's.
TEST_F(TechnicalTokenGeneralTextsTest, OnEveryDeviceTheRecordKeepsClearOfTheMatchesRowsBall)
{
    const Json user = {{"id", 7},          {"id_equipo", 2},       {"nombre", "Ana"},   {"ganados", 1520},
                       {"empatados", 431}, {"perdidos", 2764},     {"manten_ef", 3},    {"division", 3}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "own sheet" : "another manager's");
            std::vector<const void*> bundled;
            auto page = general(user, own, &bundled);
            const auto lost = labelReading(*page, caption("perdidos"));
            ASSERT_TRUE(lost);
            // The row the record lies on, once its club's art from the
            // network has replaced the bundled picture.
            std::shared_ptr<ui::ImageView> row;
            const void* before = nullptr;
            const auto& bars = page->arrayBackgroundImages();
            for (std::size_t k = 0; k < bars.size(); ++k)
                if (bars[k]->superview() == page && bars[k]->frame().minY() <= lost->frame().minY() &&
                    bars[k]->frame().maxY() >= lost->frame().maxY()) {
                    row = bars[k];
                    before = bundled[k];
                }
            ASSERT_TRUE(row) << "no row under the record";
            ASSERT_TRUE(runUntil([&] { return row->image() && row->image()->surface() != before; }, 10.0))
                << "the matches row's art never came";
            const auto ball = sharpArtOnTheRight(*row, *page);
            ASSERT_TRUE(ball) << "the matches row draws no ball";

            const std::shared_ptr<ui::Label> record[] = {
                labelReading(*page, caption("ganados")),   page->lblWonAmount(),
                labelReading(*page, caption("empatados")), page->lblDrawnAmount(),
                lost,                                      page->lblLosedAmount()};
            for (const auto& label : record) {
                ASSERT_TRUE(label && !label->text().empty()) << "a caption or count of the record is missing";
                ASSERT_EQ(label->superview(), page);
                const gfx::Rect text = measuredTextRect(*label);
                const gfx::Rect overlap = text.intersection(*ball);
                EXPECT_TRUE(overlap.width() <= 0 || overlap.height() <= 0)
                    << "\"" << label->text() << "\" " << rectText(text) << " runs into the ball " << rectText(*ball);
            }
            page->removeFromSuperview();
        }
    }
}

// A manager and a club named with 200 characters each: on the ribbon both
// read cut with an ellipsis at a readable size (a shrinking label no smaller
// than its least size, the club's at its own), not shrunk to a dotted line,
// and their text stays inside its label, which stays on the ribbon.
TEST_F(TechnicalTokenGeneralTextsTest, OnEveryDeviceLongManagerAndClubNamesReadCutWithAnEllipsisAtAReadableSize)
{
    const std::string manager = characters(200, "José María Fernández-Villaverde de la Peña ");
    const std::string club = characters(200, "Sociedad Deportiva Unión Atlética del Río ");
    const Json user = {{"id", 7}, {"id_equipo", 2}, {"nombre", manager}, {"nombre_equipo", club}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "own sheet" : "another manager's");
            auto page = general(user, own);
            const gfx::Rect header = page->imgShield()->frame();
            for (const auto& label : {page->lblUserName(), page->lblTeamName()}) {
                SCOPED_TRACE(label == page->lblUserName() ? "manager" : "club");
                ASSERT_FALSE(label->isHidden());
                ASSERT_EQ(label->superview(), page);
                EXPECT_TRUE(inside(label->frame(), header)) << rectText(label->frame()) << " leaves the ribbon "
                                                            << rectText(header);
                const gfx::TextStyle style = label->textStyle();
                EXPECT_EQ(style.numberOfLines, 1);
                EXPECT_TRUE(style.lineBreakMode == gfx::LineBreakMode::TruncateTail ||
                            style.lineBreakMode == gfx::LineBreakMode::TruncateMiddle ||
                            style.lineBreakMode == gfx::LineBreakMode::TruncateHead)
                    << "a text cut without an ellipsis";
                const double readable = label->font().size * ui::Label::kDefaultMinimumScale;
                EXPECT_GE(style.font.size, readable) << "shrunk below a readable size from " << label->font().size;
                EXPECT_GT(gfx::measureText(label->text(), style.font).width, label->frame().width())
                    << "the name is drawn whole, shrunk: nothing cut";

                const double em = style.font.size;
                const auto ink = inkOf(*label, *page, em / 4);
                ASSERT_TRUE(ink) << "nothing drawn";
                EXPECT_TRUE(inside(ink->box, label->frame()))
                    << "the text " << rectText(ink->box) << " runs out of its label " << rectText(label->frame());
                // Letters of a readable height across the whole line...
                EXPECT_GE(ink->box.height(), readable / 2) << "a dotted line";
                EXPECT_GE(ink->box.width(), label->frame().width() * 0.9) << "the cut text leaves its line short";
                // ...ending in the ellipsis' low dots.
                EXPECT_LE(ink->heightAtTheEnd, em / 3) << "the line ends in letters, not in an ellipsis";
            }
            page->removeFromSuperview();
        }
    }
}

} // namespace
