#pragma once

#include "companions/ReadOnlyWindow.h"

/// The preface window: the locked text box `TextEpilogo` bound to table `Prefacio`,
/// over a round portrait.
class Prefacio : public ReadOnlyWindow
{
    Q_OBJECT
public:
    explicit Prefacio(Dialogs &dialogs);

private:
    void createControls();
};
