#pragma once

#include "companions/ReadOnlyWindow.h"

/// The concept window: the locked text box `TextResumo` bound to table `Resumo`.
class Resumo : public ReadOnlyWindow
{
    Q_OBJECT
public:
    explicit Resumo(Dialogs &dialogs);
};
