/*
 * Lets the player edit a club name that is kept in the user defaults. viewDidLoad() fills the
 * label and the field from the stored name, and both the button and the Return key store a new one
 * through saveTapped().
 */
#include "app/sample/ClubSettingsController.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

namespace sample {
namespace {

const char* const kClubNameKey = "sample_club_name";

} // namespace

ClubSettingsController::ClubSettingsController() { setTitle("Club"); }

void ClubSettingsController::bindOutlets(ui::NibBinder& nib)
{
    ViewController::bindOutlets(nib);
    nib.outlet("txtClubName", txtClubName);
    nib.outlet("lblClubName", lblClubName);
    nib.outlet("btnSave", btnSave);
    nib.action("saveTapped", [this] { saveTapped(); });
    nib.action("websiteTapped", [this] { websiteTapped(); });
}

void ClubSettingsController::viewDidLoad()
{
    // Until a name has been saved, the default one is shown but not stored.
    const auto saved = base::UserDefaults::standard().stringForKey(kClubNameKey).value_or("Kolvane FC");
    lblClubName->setText(saved);
    txtClubName->setText(saved);
    // shared_from_this() needs an owning shared pointer, so this could not be done in the
    // constructor.
    txtClubName->setDelegate(std::static_pointer_cast<ClubSettingsController>(shared_from_this()));
}

bool ClubSettingsController::textFieldShouldReturn(ui::TextField& field)
{
    // An empty field still gives up the keyboard, though nothing is saved.
    saveTapped();
    field.resignFirstResponder();
    return true;
}

void ClubSettingsController::saveTapped()
{
    // An empty text leaves both the stored name and the label as they were.
    if (txtClubName->text().empty())
        return;
    base::UserDefaults::standard().setObject(txtClubName->text(), kClubNameKey);
    lblClubName->setText(txtClubName->text());
}

void ClubSettingsController::websiteTapped() { ui::Application::shared().openExternalURL("https://www.example.com/"); }

} // namespace sample
