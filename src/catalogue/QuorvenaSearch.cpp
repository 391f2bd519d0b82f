// Opening the search panel; the panel itself, SearchPanel, does the searching.

#include "catalogue/Quorvena.h"
#include "catalogue/SearchPanel.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "sound/SoundEffects.h"

void Quorvena::connectSearchHandlers()
{
    connect(LabelPesquisa, &LabelControl::clicked, this, &Quorvena::LabelPesquisa_Click);
    connect(ImgMovGren, &ImageControl::clicked, this, &Quorvena::ImgMovGren_Click);
}

void Quorvena::LabelPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    SSPanelPesquisa->show();
}

// Unlike the label, the green image shows the panel without the click sound; both only show it,
// and the panel does any searching itself.
void Quorvena::ImgMovGren_Click()
{
    SSPanelPesquisa->show();
}
