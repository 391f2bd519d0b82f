#pragma once

#include "companions/ReadOnlyWindow.h"

/// The preface window: the locked text box `TextEpilogo` bound to table `Prefacio`,
/// over a round portrait.
class Prefacio : public ReadOnlyWindow
{
    Q_OBJECT
public:
    /// Shows the first row of its table in the record store `storeFile`.
    Prefacio(Dialogs &dialogs, const QString &storeFile);

private:
    void createControls();
};
