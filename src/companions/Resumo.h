#pragma once

#include "companions/ReadOnlyWindow.h"

/// The concept window: the locked text box `TextResumo` bound to table `Resumo`.
class Resumo : public ReadOnlyWindow
{
    Q_OBJECT
public:
    /// Shows the first row of its table in the record store `storeFile`.
    Resumo(Dialogs &dialogs, const QString &storeFile);
};
