/*
 * Fills one table row from two sources that share the category number: the awards come from the
 * reputation manager, the name, band, colour and medal from the category's style. Rows are reused,
 * so fillWithReputationType writes each part again, also when a lookup finds nothing. The outlets
 * have to be bound before awakeFromNib or a fill touches them.
 */
#include "screens/progress/AllRepViewCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Managers/I18nManager.h"
#include "Managers/ReputationAwards.h"
#include "Managers/ReputationManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/progress/ReputationCategoryStyle.h"

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

std::shared_ptr<AllRepViewCell> AllRepViewCell::make()
{
    // The cast gives null when the interface file holds a cell of another class.
    return std::dynamic_pointer_cast<AllRepViewCell>(ui::TableViewCell::cellWithNibName(kNibName, kIdentifier));
}

void AllRepViewCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblMedal", lblMedal_);
    nib.outlet("imgMedal", imgMedal_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("txtAwards", txtAwards_);
}

void AllRepViewCell::awakeFromNib()
{
    ui::TableViewCell::awakeFromNib();
    lblPoints_->setTextColor(VSMConvert::vsm_colorWithHexString(kPointsColour));
    // The awards run to two lines; a text view's usual margins would push the
    // second one onto the next row, so the text starts under the labels' edge.
    txtAwards_->setTextContainerInset({kAwardsMargin, 0, kAwardsMargin, 0});
}

std::string AllRepViewCell::awardsText(const ReputationAwards* awards)
{
    // Placeholders and values alternate in the list, so each value must directly follow its own
    // marker. Null awards read as three zeros.
    return I18nManager::getTextWithSection(
        "reputacion", "all_rewards_type",
        std::vector<std::string>{"&PARAM1&", vsm_stringWithDecimalFormatFromInt(awards ? awards->num_players() : 0),
                                 "&PARAM2&", vsm_stringWithDecimalFormatFromInt(awards ? awards->shields() : 0),
                                 "&PARAM3&", vsm_stringWithDecimalFormatFromInt(awards ? awards->cash() : 0)});
}

void AllRepViewCell::fillWithReputationType(int category)
{
    // Stripes follow the category, not the row: 0, 2 and 4 take the even colour. A category of -1
    // takes the odd one, since -1 % 2 is -1.
    setBackgroundColor(VSMConvert::vsm_colorWithHexString(category % 2 == 0 ? kEvenBackground : kOddBackground));

    // Stays null when no entry matches, which awardsText turns into zeros.
    std::shared_ptr<const ReputationAwards> awards;
    for (const auto& entry : ReputationManager::sharedManager().categoriesArray())
        if (entry && entry->category() == category) {
            awards = entry;
            break;
        }
    txtAwards_->setText(awardsText(awards.get()));

    const ReputationCategoryStyle* style = ReputationCategoryStyle::forCategory(category);
    lblMedal_->setText(style ? LocaleUppercase::upper(style->nameText()) : std::string());
    // Without a style the old colour may stay, because the label's text has just been emptied.
    if (style)
        lblMedal_->setTextColor(VSMConvert::vsm_colorWithHexString(style->colour));
    lblPoints_->setText(style ? LocaleUppercase::upper(style->bandText()) : std::string());
    if (style)
        imgMedal_->setImageNamed(style->medalImage);
    else
        imgMedal_->setImage(nullptr);
}
