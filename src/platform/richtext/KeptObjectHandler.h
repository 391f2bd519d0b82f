#pragma once

#include <QObject>
#include <QTextObjectInterface>

/// Sizes and draws the kept objects of an RTF document (RtfModel::KeptObject): one that
/// shows a text, such as a footnote's mark, draws it in its own font; the others take no room.
class KeptObjectHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    /// Lets the document's layout show kept objects; call once the layout exists.
    static void registerOn(QTextDocument &document);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    using QObject::QObject;
};
