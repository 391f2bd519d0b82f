/*
 * Collects the pictures into one map keyed by resource id. Each id from Frames::First to
 * Frames::Last is drawn as an animation frame. Each named resource is then added from the Scenes,
 * Controls, Icons or Frames drawing functions. QMap::insert replaces an existing entry, so a named
 * id inside the frame range would replace that frame.
 */
#include "Catalogue.h"

#include "Controls.h"
#include "Frames.h"
#include "Icons.h"
#include "Scenes.h"

#include "resources/Resources.h"

QMap<int, QImage> drawAllPictures()
{
    using namespace Resources;
    QMap<int, QImage> pictures;
    for (int id = Frames::First; id <= Frames::Last; ++id)
        pictures.insert(id, Frames::draw(id));

    pictures.insert(Backdrop, Scenes::backdrop());
    pictures.insert(Logo, Scenes::logo());
    // The picture buttons show their run's first frame until their animation ticks.
    pictures.insert(Eye, Frames::draw(170));
    pictures.insert(PauseSign, Controls::pauseSign());
    pictures.insert(RedButton, Frames::draw(165));
    pictures.insert(YellowButton, Frames::draw(160));
    pictures.insert(GreenButton, Frames::draw(150));
    pictures.insert(GreySphere, Controls::greySphere());
    // The four plates share one drawing and differ only in the label text passed in.
    pictures.insert(PlateTPag, Controls::plate(QStringLiteral("T.PAG.")));
    pictures.insert(PlateApaga, Controls::plate(QStringLiteral("APAGA")));
    pictures.insert(PlateFecha, Controls::plate(QStringLiteral("FECHA")));
    pictures.insert(PlateGrava, Controls::plate(QStringLiteral("GRAVA")));
    // Tiles likewise take their single letter as text.
    pictures.insert(TileN, Controls::tile(QStringLiteral("N")));
    pictures.insert(TileE, Controls::tile(QStringLiteral("E")));
    pictures.insert(SearchButtonP, Controls::searchButton());
    // One close bar drawing gives two pictures, without and with the cap, chosen by the flag.
    pictures.insert(CloseBar, Controls::closeBar(false));
    pictures.insert(CloseBarCapped, Controls::closeBar(true));
    pictures.insert(PanelBackground, Scenes::panelBackground());
    pictures.insert(SampleArtwork, Scenes::sampleArtwork());
    pictures.insert(CompanionBackground, Scenes::companionBackground());
    pictures.insert(Portrait, Scenes::portrait());
    pictures.insert(FarewellPicture, Scenes::farewellPicture());
    pictures.insert(Emblem, Scenes::emblem());
    pictures.insert(ExitX, Controls::exitX());
    pictures.insert(AppIcon, Icons::application());
    pictures.insert(IndexCardIcon, Icons::indexCard());
    pictures.insert(CompactDiscIcon, Icons::compactDisc());
    pictures.insert(EmblemPointer, Icons::emblemPointer());
    return pictures;
}
