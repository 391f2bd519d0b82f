#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>

/// Built-in resources by type and numeric id, as the window definitions name them.
namespace Resources {

/// The raw bytes of a custom resource (type "ATM_SOUND"); empty when there is none.
QByteArray load(const char *type, int id);

/// A bitmap resource decoded into the form a pixmap keeps (32-bit, premultiplied when it has
/// see-through pixels), so that QPixmap::fromImage() takes it over without a copy. Safe on any
/// thread; a null image when there is none.
QImage image(int id);

/// A bitmap resource, loaded afresh at every call; a null pixmap when there is none.
/// Animation frames are 150-174; the pictures the windows show by role have the ids of
/// `Picture` below. Files: resources/bitmaps/<id>.png, resources/sounds/<id>.wav.
QPixmap bitmap(int id);

/// Pictures described by role in the window definitions.
enum Picture : int {
    Backdrop = 300, // 640 x 480, the catalogue window's background
    Logo, // 167 x 134
    Eye, // 53 x 36 red eye (same as frame 170)
    PauseSign, // 53 x 36 eye-shaped sign with the word Stop
    RedButton, // 42 x 40 (same image as frame 165)
    YellowButton, // 30 x 36 (same image as frame 160)
    GreenButton, // 23 x 41 (same image as frame 150)
    GreySphere, // 20 x 20
    PlateTPag, // 62 x 25 plate "T.PAG."
    PlateApaga, // 62 x 25 plate "APAGA"
    PlateFecha, // 62 x 25 plate "FECHA"
    PlateGrava, // 62 x 25 plate "GRAVA"
    TileN, // 32 x 32
    TileE, // 32 x 32
    SearchButtonP, // 32 x 32
    CloseBar, // 62 x 16 silver bar "Close" (search panel)
    CloseBarCapped, // 62 x 16 silver bar "Close" with yellow end caps (import panel)
    PanelBackground, // 88 x 172, both panels and the music window
    SampleArtwork, // 405 x 312
    CompanionBackground, // 314 x 404, the read-only windows
    Portrait, // 102 x 97
    FarewellPicture, // 405 x 312
    Emblem, // 87 x 95
    ExitX, // 31 x 26 orange X
    AppIcon, // 32 x 32
    IndexCardIcon, // 32 x 32
    CompactDiscIcon, // 32 x 32
    EmblemPointer, // 32 x 32 hand pointer over the farewell emblem
};

/// Where the emblem's hand pointer points: the tip of its index finger.
inline constexpr QPoint EmblemPointerHotSpot {10, 0};

} // namespace Resources
