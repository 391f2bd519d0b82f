// Page display: which labels a page shows, and the page picture handing the focus on.

#include "base/Steps.h"
#include "catalogue/Quorvena.h"
#include "platform/LabelControl.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"

void Quorvena::DataGeral_Reposition()
{
    // No current row, an empty field and a value that is no 16-bit number all read as 0.
    Steps steps;
    const qint16 pageNumber = steps.read(
        [this] { return DataGeral->recordset().FieldInt16(QStringLiteral("NPag")); }, qint16(0));
    const bool numbered = pageNumber != 0;
    TextNumDoc->setVisible(numbered);
    LabelNumDoc->setVisible(numbered);
    LabelValorDoc->setVisible(numbered);
}

void Quorvena::ImageFoto_MouseMove()
{
    richtextboxdocumento->SetFocus();
}
