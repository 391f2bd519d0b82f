#include "catalogue/Quorvena.h"

#include "catalogue/store/DataControl.h"
#include "platform/Int16.h"
#include "platform/LabelControl.h"

void Quorvena::CountPages()
{
    countInto(TextNumDoc);
}

void Quorvena::countInto(LabelControl *label)
{
    Recordset &pages = DataGeral->recordset();
    pages.MoveLast();
    vars.TotalPages = toInt16(pages.RecordCount());
    label->setText(QString::number(vars.TotalPages));
}
