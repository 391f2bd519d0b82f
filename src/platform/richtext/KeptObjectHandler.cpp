/*
 * Gives the text layout a size and a painting for kept RTF objects: intrinsicSize measures the
 * ShownText property in the object's own character font, and drawObject paints that text in the
 * same font. An object without ShownText takes zero size and draws nothing.
 */
#include "platform/richtext/KeptObjectHandler.h"

#include "formats/rtf/RtfModel.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

void KeptObjectHandler::registerOn(QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // The handler is made with the layout as its QObject parent, so the layout deletes it.
    layout->registerHandler(RtfModel::KeptObject, new KeptObjectHandler(layout));
}

QSizeF KeptObjectHandler::intrinsicSize(QTextDocument *, int, const QTextFormat &format)
{
    const QString shown = format.stringProperty(RtfModel::ShownText);
    if (shown.isEmpty())
        return {};
    const QFontMetricsF metrics(format.toCharFormat().font());
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

void KeptObjectHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                                   const QTextFormat &format)
{
    const QString shown = format.stringProperty(RtfModel::ShownText);
    if (shown.isEmpty())
        return;
    const QTextCharFormat charFormat = format.toCharFormat();
    painter->save();
    painter->setFont(charFormat.font());
    // Without a foreground of its own, the text keeps the painter's current pen.
    if (charFormat.hasProperty(QTextFormat::ForegroundBrush))
        painter->setPen(charFormat.foreground().color());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignBottom, shown);
    painter->restore();
}
