/*
 * Draws one footballer on a card and keeps it current. A fill drops the old subscriptions, writes
 * the fixed texts and the position background, then draws the changing values and subscribes to
 * them. Pictures are a separate step, startLoadingFace, which needs the footballer already set.
 * They come back in two stages: a download is matched by URL to the footballer held at that
 * moment, a scaled picture by the tag sent with its request. Touches go to the holder through a
 * weak reference, so a card does not keep its holder alive.
 */
#include "screens/squad/FootballerCardView.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/squad/records/Footballer.h"

#include <array>
#include <iostream>

namespace {

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

// The footballer's values a card follows.
constexpr std::array<const char*, 5> kObservedKeys = {"range", "level", "playing", "attack", "defense"};

// What an improvement will give: the values drawn in this green.
const gfx::Color kImprovedColour = gfx::Color::rgb255(113, 210, 57);

// The resizer hands the tag back as a std::any, and any_cast matches exact types only, so a
// std::string and a const char* need a test each. Anything else, or a null pointer, gives an empty
// string, which finishedResizing takes as "not the face".
std::string userInfoTag(const std::any& userInfo)
{
    if (const auto* text = std::any_cast<std::string>(&userInfo))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&userInfo))
        return *text ? *text : "";
    return {};
}

using ui::outlets::setText;

void setCardNumber(const std::shared_ptr<ui::Label>& label, int value)
{
    setText(label, vsm_stringWithDecimalFormatFromInt(value));
}

// Skips a label the layout lacks and a colour that was not read from the file; the label then
// keeps the colour it has.
void setColour(const std::shared_ptr<ui::Label>& label, const std::optional<gfx::Color>& colour)
{
    if (label && colour)
        label->setTextColor(*colour);
}

// An empty name clears the view instead of looking a picture up, which is how a reused card loses
// an old mark or background.
void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& name)
{
    if (!view)
        return;
    if (name.empty())
        view->setImage(nullptr);
    else
        view->setImageNamed(name);
}

std::string formatted(const char* format, int value)
{
    // "card_lvl" plus the longest 32-bit int is 19 characters, well within the buffer; snprintf
    // would cut a longer text and still terminate it.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

FootballerCardView::FootballerCardView() = default;

FootballerCardView::FootballerCardView(const gfx::Rect& frame)
    : VSMItemScrollView(frame)
{
}

std::shared_ptr<FootballerCardView> FootballerCardView::makeWithNibName(const std::string& nibName)
{
    return Kolvane::makeViewWithNibName<FootballerCardView>(nibName);
}

void FootballerCardView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    // Name, attack, defence, face and shirt are dereferenced further down without a null test, so
    // every layout must carry them.
    nib.outlet("lblFootballerName", lblFootballerName_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("imgFootballerFace", imgFootballerFace_);
    nib.outlet("imgFootballerShirt", imgFootballerShirt_);
    nib.outlet("imgBackgroundPosition", imgBackgroundPosition_);
    // Each card layout shows only part of these: only the auction card
    // (FootballerCardAuction) has the buy button and the position; the small,
    // big, points, presentation and sprint cards lack the level; the line-up
    // cards (FootballerCardAlign*) lack the team, the range, the level picture
    // and the aligned mark.
    nib.optionalOutlet("lblTeamName", lblTeamName_);
    nib.optionalOutlet("lblLevel", lblLevel_);
    nib.optionalOutlet("imgBackgroundRange", imgBackgroundRange_);
    nib.optionalOutlet("imgLevel", imgLevel_);
    nib.optionalOutlet("btnBuy", btnBuy_);
    nib.optionalOutlet("imgAligned", imgAligned_);
    nib.optionalOutlet("imgPosition", imgPosition_);
    // A card acts on a tap only: a finger that drags over it (to scroll a
    // list, or off the card) opens nothing where it lifts.
    nib.action("touchDown", [this](ui::Control& sender) {
        if (!sender.touchDragged())
            touchDown();
    });
    nib.action("buyTapped", [this] { buyTapped(); });
}

void FootballerCardView::awakeFromNib()
{
    VSMItemScrollView::awakeFromNib();
    // Read here, before a fill can recolour the labels; read later, they could already be the
    // white or green of a redraw.
    attackColour_ = lblAttack_->textColor();
    defenseColour_ = lblDefense_->textColor();
}

std::string FootballerCardView::pictureName(const std::string& stem) const
{
    return stem + (isMini_ ? "_mini" : "") + ".png";
}

// Guards the array index in drawPositionBackground (position - 1, so 0 to 3) and the shirt's URL.
// Widen the range only together with the list of backgrounds.
bool FootballerCardView::hasDrawablePosition(const Footballer& footballer)
{
    return footballer.position() >= 1 && footballer.position() <= 4;
}

// ---- drawing

void FootballerCardView::fillWithFootballer(std::shared_ptr<Footballer> footballer)
{
    // Old subscriptions go first: their callback redraws whatever footballer_ holds, so changes of
    // the previous footballer would go on redrawing this card. This also serves a null fill, which
    // returns just below.
    stopOvservatingFootballer();
    footballer_ = std::move(footballer);
    if (!footballer_)
        return;
    const Footballer& f = *footballer_;

    lblFootballerName_->setText(f.name().value_or(""));
    std::string club;
    // An id without a team leaves the club empty, and the empty text is still written so that the
    // previous footballer's club goes away.
    if (auto team = AppConfigManager::sharedManager().getRealTeamWithId(f.idTeam()))
        club = team->name().value_or("");
    setText(lblTeamName_, club);
    if (btnBuy_)
        btnBuy_->setTitle(vsm_stringWithDecimalFormatFromInt(f.clause()));
    drawPositionBackground();

    updateValuesOfFootballer();

    // The callback holds a plain this, so the subscriptions must not outlive the card; keeping
    // them in observations_ ties them to it. Which key changed does not matter: each one redraws
    // all the values.
    for (const char* key : kObservedKeys)
        observations_.push_back(footballer_->observe(key, [this](const std::string&) { updateValuesOfFootballer(); }));
}

void FootballerCardView::drawPositionBackground()
{
    // Indexed by position - 1: position 1 takes "card_gk", position 4 takes "card_fw".
    static constexpr std::array<const char*, 4> kBackgrounds = {"card_gk", "card_df", "card_md", "card_fw"};
    if (hasDrawablePosition(*footballer_)) {
        setPicture(imgBackgroundPosition_, pictureName(kBackgrounds[footballer_->position() - 1]));
        return;
    }
    // Server data the card cannot place: it shows what it can (values,
    // default shirt) rather than stopping the game or leaving a blank card.
    std::clog << "[FootballerCardView] Intentando pintar un jugador que no tiene posicion (position "
              << footballer_->position() << ", card " << footballer_->idUserFootballer()
              << "): drawn without its position background\n";
    // Clears the background that a reused card may still show from its previous footballer.
    setPicture(imgBackgroundPosition_, "");
}

void FootballerCardView::updateValuesOfFootballer()
{
    if (!footballer_)
        return;
    const Footballer& f = *footballer_;
    // State 3 is an improvement under way, and the card then shows its outcome: a footballer at
    // level 4 is drawn with 5 and "card_lvl5", with the new attack, defence and range in place of
    // the current ones.
    const bool improving = f.playing() == 3;

    setCardNumber(lblAttack_, improving ? f.newAttack() : f.attack());
    setCardNumber(lblDefense_, improving ? f.newDefense() : f.defense());
    setCardNumber(lblLevel_, improving ? f.level() + 1 : f.level());

    // The last match wins: the file's colour, then white for an own-squad footballer, then green,
    // so an improving one of the own squad is green. Starting from the saved colours on each
    // redraw undoes what an earlier state set.
    std::optional<gfx::Color> attackColour = attackColour_, defenseColour = defenseColour_;
    if (f.type() == Footballer::kTypeOwnSquad)
        attackColour = defenseColour = gfx::Color::white(1.0, 1.0);
    if (improving)
        attackColour = defenseColour = kImprovedColour;
    setColour(lblAttack_, attackColour);
    setColour(lblDefense_, defenseColour);

    const std::string level = formatted("card_lvl%d", improving ? f.level() + 1 : f.level());
    const std::string range = formatted("card_r%d", improving ? f.newRange() : f.range());
    setPicture(imgLevel_, pictureName(level));
    setPicture(imgBackgroundRange_, pictureName(range));

    switch (f.playing()) {
    case 1: setPicture(imgAligned_, pictureName("card_aligned")); break;
    case 3: setPicture(imgAligned_, pictureName("card_leveling")); break;
    case 4: setPicture(imgAligned_, pictureName("card_training")); break;
    // The other states must clear the view, or a footballer taken out of the line-up would keep
    // his mark.
    default: setPicture(imgAligned_, ""); break;
    }
}

void FootballerCardView::stopOvservatingFootballer() { observations_.clear(); }

// Swaps the picture only: the footballer stays set, so a face download that ends later still
// replaces the grey one.
void FootballerCardView::cleanFace()
{
    imgFootballerFace_->setImageNamed("gris.png");
}

// ---- touches

void FootballerCardView::touchDown()
{
    // Without a holder nothing is queued. The holder is looked up again when the delay ends, since
    // it may be gone by then.
    if (upperView_.expired())
        return;
    auto weakSelf = base::weakSelf(this);
    // Every touch is delivered: a later one does not replace a waiting one.
    touches_.performAfter("cardTouchDown", base::Duration(kTouchDelay), [weakSelf] {
        // The waiting call holds the card weakly, so it does not keep a discarded card alive. The
        // locked pointer keeps the card alive while the receiver runs, and is the argument it
        // expects.
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (auto receiver = self->upperView_.lock())
            receiver->cardTouchDown(self);
    });
}

void FootballerCardView::buyTapped()
{
    if (auto receiver = upperView_.lock())
        receiver->buyTapped(base::sharedSelf(this));
}

// ---- face and shirt

std::optional<std::string> FootballerCardView::faceURL() const
{
    // No value means there is nothing to download and the default face is used. It also filters
    // late answers: an absent value equals no URL, so the comparisons in the image manager
    // callbacks fail.
    if (!footballer_ || !footballer_->isCoorporative())
        return std::nullopt;
    return footballer_->getFaceImageURL();
}

std::optional<std::string> FootballerCardView::shirtURL() const
{
    // Follows the rule of faceURL, and also needs a position the card can draw.
    if (!footballer_ || !hasDrawablePosition(*footballer_) || !footballer_->canLoadShirtImage())
        return std::nullopt;
    return footballer_->getShirtImageURL();
}

void FootballerCardView::showDefaultPicture(ui::ImageView& view, const std::string& name) { view.setImageNamed(name); }

void FootballerCardView::startLoadingFace()
{
    // A reused card must not receive the pictures of its previous footballer.
    VSMBackgroundImagesResizer::sharedResizer()->cancelMyResizings(this);
    if (!footballer_)
        return;
    const Footballer& f = *footballer_;
    std::weak_ptr<VSMImageManagerDelgate> delegate = base::weakSelf(this);

    gfx::ImageRef shirt;
    // A null image here means the download is still to come; until then the default set below
    // stays on the view.
    if (auto url = shirtURL())
        shirt = VSMImageManager::imageWithURL(*url, delegate, {}, true, std::nullopt);
    gfx::ImageRef face;
    bool defaultFace = false;
    if (auto url = faceURL()) {
        face = VSMImageManager::imageWithURL(*url, delegate, {}, true, std::nullopt);
    } else {
        // The flag makes resizeFace file the scaled picture under the shared default name instead
        // of a URL.
        face = f.getDefaultFaceImage();
        defaultFace = true;
    }

    if (face) {
        imgFootballerFace_->setImage(face);
        resizeFace(defaultFace);
    } else {
        // Not scaled here: with a download pending, either the new face is scaled on arrival or
        // the failure callback scales this default.
        showDefaultPicture(*imgFootballerFace_, f.getDefaultFaceImageName());
    }
    if (shirt) {
        imgFootballerShirt_->setImage(shirt);
        resizeShirt(false);
    } else {
        showDefaultPicture(*imgFootballerShirt_, f.getDefaultShirtImageName());
        if (!shirtURL())
            resizeShirt(true); // no download will come
    }
}

void FootballerCardView::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url, const std::any& /*userInfo*/)
{
    // Filtered by URL: the card may show another footballer by now.
    if (!footballer_ || !image)
        return;
    if (url == faceURL()) {
        imgFootballerFace_->setImage(image);
        resizeFace(false);
    } else if (url == shirtURL()) {
        imgFootballerShirt_->setImage(image);
        resizeShirt(false);
    }
}

void FootballerCardView::imageManagerDidFailDownloadingImage(
    VSMImageManager& /*manager*/, const std::string& url, const std::any& /*userInfo*/)
{
    if (!footballer_)
        return;
    // The default picture is already on the view from startLoadingFace, so only its scaling is
    // left. A failure for an earlier footballer's URL matches neither branch.
    if (url == faceURL())
        resizeFace(true);
    else if (url == shirtURL())
        resizeShirt(true);
}

void FootballerCardView::resizeFace(bool isDefault)
{
    if (!footballer_)
        return;
    const auto url = faceURL();
    // The name identifies the scaled picture to the resizer, so a footballer's own face must go
    // under its URL: under the default name it could turn up on other cards.
    resize(imgFootballerFace_, isDefault || !url ? kDefaultFaceName : *url, kFaceUserInfo);
}

void FootballerCardView::resizeShirt(bool isDefault)
{
    if (!footballer_)
        return;
    const auto url = shirtURL();
    if (isDefault || !url) {
        resize(
            imgFootballerShirt_, footballer_->isKeeper() ? kDefaultKeeperShirtName : kDefaultShirtName, kShirtUserInfo);
        return;
    }
    resize(imgFootballerShirt_, *url, kShirtUserInfo);
}

void FootballerCardView::resize(
    const std::shared_ptr<ui::ImageView>& view, const std::string& name, const char* userInfo)
{
    // Nothing to scale when the layout lacks the view or no picture has been set.
    if (!view || !view->image())
        return;
    gfx::Size size = view->frame().size;
    // The frame is in points, the request in pixels: a 40 by 50 view on a screen of scale 2 asks
    // for 80 by 100.
    if (device::Screen::main().scale() > 1.0) {
        size.width *= 2;
        size.height *= 2;
    }
    // A collapsed view gives no usable size, so its picture stays as it was set.
    if (size.width < 1 || size.height < 1)
        return;
    VSMBackgroundImagesResizer::sharedResizer()->resizeImage(view->image(), name, size, base::weakSelf(this),
                                                             std::string(userInfo));
}

void FootballerCardView::finishedResizing(
    const gfx::ImageRef& image, const std::string& /*name*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The footballer is not compared here; this relies on startLoadingFace having cancelled the
    // card's earlier requests. Any tag other than the face's goes to the shirt.
    const auto& view = userInfoTag(userInfo) == kFaceUserInfo ? imgFootballerFace_ : imgFootballerShirt_;
    if (view)
        view->setImage(image);
}
