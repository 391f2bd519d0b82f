#pragma once

#include "companions/ReadOnlyWindow.h"

/// The author-profile window: ten labels in two columns, the right-hand ones bound to
/// the first row of table `Ficha`.
class FichaAutor : public ReadOnlyWindow
{
    Q_OBJECT
public:
    /// Shows the first row of its table in the record store `storeFile`.
    FichaAutor(Dialogs &dialogs, const QString &storeFile);

private:
    void createControls();
};
