/*
 * Fills a points table with server texts looked up by section and key. Single labels are captioned
 * one by one, while rows of similar labels come as outlet collections matched by index to fixed
 * caption lists. show() fills the texts before the base class displays the overlay, and the labels
 * must have been bound by then for a caption to land.
 */
#include "screens/leagues/PointsViewController.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"

#include <cstddef>
#include <utility>

namespace {

using Caption = std::pair<const char*, const char*>;

// Looks the pair up as section, then key. A label the interface file does not connect is null and
// is passed over.
void setCaption(const std::shared_ptr<ui::Label>& label, const Caption& caption)
{
    if (label)
        label->setText(I18nManager::getTextWithSection(caption.first, caption.second));
}

// A group's captions in the order of its labels; a file with fewer labels
// leaves the rest out rather than fail.
template <std::size_t N>
void setCaptions(const std::vector<std::shared_ptr<ui::Label>>& labels, const Caption (&captions)[N])
{
    // Stops at the shorter of the two lists: six captions with four labels set the first four, and
    // with eight labels the last two keep their text.
    for (std::size_t i = 0; i < N && i < labels.size(); ++i)
        setCaption(labels[i], captions[i]);
}

} // namespace

std::shared_ptr<PointsViewController> PointsViewController::make()
{
    return Kolvane::makeViewWithNibName<PointsViewController>(kNibName);
}

void PointsViewController::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtSectionTitle", txtSectionTitle_);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtDescription", txtDescription_);
    nib.outlet("txtSubTitle", txtSubTitle_);
    nib.outlet("txtByPlay", txtByPlay_);
    nib.outlet("txtByScore", txtByScore_);
    nib.outlet("txtByReceive3", txtByReceive3_);
    nib.outlet("txtByNotReceive", txtByNotReceive_);
    nib.outlet("txtBanned", txtBanned_);
    nib.outlet("txtPlayerBanned", txtPlayerBanned_);
    nib.outlet("txtFootNote", txtFootNote_);
    nib.outletCollection("arrayByPlay", arrayByPlay_);
    nib.outletCollection("arrayByScore", arrayByScore_);
    nib.outletCollection("arrayByReceive3", arrayByReceive3_);
    nib.outletCollection("arrayByNotReceive", arrayByNotReceive_);
    nib.outlet("svPoints", svPoints_);
    // Closing needs no code of its own: the action goes straight to the inherited hide().
    nib.action("hide", [this] { hide(); });
}

void PointsViewController::fillStaticTexts()
{
    setCaption(txtSectionTitle_, {"seccion", "tabla_puntos"});
    setCaption(txtTitle_, {"puntos", "tabla_pts_1"});
    setCaption(txtDescription_, {"puntos", "tabla_pts_2"});
    setCaption(txtSubTitle_, {"seccion", "tabla_puntos"});
    setCaption(txtByPlay_, {"puntos", "ptos_x_jugar"});
    setCaption(txtByScore_, {"puntos", "ptos_x_marcar"});
    setCaption(txtByReceive3_, {"puntos", "ptos_x_encajar_muchos_goles"});
    setCaption(txtByNotReceive_, {"puntos", "ptos_x_no_encajar_goles"});
    setCaption(txtBanned_, {"puntos", "ptos_x_expulsion"});
    setCaption(txtPlayerBanned_, {"puntos", "jugador_expulsado"});
    setCaption(txtFootNote_, {"puntos", "tabla_expl"});

    // The order here must follow the order of the labels in the interface file's collection, since
    // the index is the only link between them.
    static const Caption byPlay[] = {{"puntos", "ptos_x_jugar"},
                                     {"puntos", "ptos_x_jugar_de_titular"},
                                     {"puntos", "ptos_x_ganar"},
                                     {"puntos", "ptos_x_empatar"}};
    static const Caption byScore[] = {{"comun", "delanteros"}, {"comun", "medios"},    {"comun", "defensas"},
                                      {"comun", "porteros"},   {"puntos", "en_propia"}, {"puntos", "cualquier_pos"}};
    // Conceding, many goals or none, goes by position from the keeper forward.
    static const Caption byPosition[] = {
        {"comun", "portero"}, {"comun", "defensa"}, {"comun", "medio"}, {"comun", "delantero"}};
    setCaptions(arrayByPlay_, byPlay);
    setCaptions(arrayByScore_, byScore);
    // One list serves both groups, so a change to it alters the captions of both.
    setCaptions(arrayByReceive3_, byPosition);
    setCaptions(arrayByNotReceive_, byPosition);
}

void PointsViewController::show()
{
    // Runs on each show, so the texts are looked up afresh every time.
    fillStaticTexts();
    ScreenOverlay::show();
}
