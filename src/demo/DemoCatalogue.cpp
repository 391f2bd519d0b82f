/*
 * Writes the demo catalogue into a database. Each of the twelve fixed works becomes one page, with
 * an RTF text and a landscape picture painted from its page number. Then one row each goes into
 * the Ficha, Resumo and Prefacio tables. Everything is added inside one Transaction that is
 * committed only after the last row.
 */
#include "demo/DemoCatalogue.h"

#include "store/Database.h"
#include "store/StoreBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace DemoCatalogue {

namespace {

// One work's texts as UTF-8 literals. Each is turned into a QString with fromUtf8 where it is
// used.
struct Work
{
    const char *title;
    const char *description;
    const char *price;
    const char *story; // the page's second paragraph
};

// Page n takes Works[n − 1]. The array holds PageCount entries, one per page.
const std::array<Work, PageCount> Works = {{
    {"Harbour at Dusk", "Oil on canvas, 60 x 80 cm. Fishing boats resting in a violet evening.",
     "1.450,00", "Painted in one sitting from the old pier, before the lamps were lit."},
    {"The Copper Orchard", "Oil on board, 40 x 50 cm. Autumn trees under a low sun.", "980,00",
     "The orchard belonged to the painter's grandmother and was cut down the following year."},
    {"Salt Flats, Morning", "Acrylic on canvas, 70 x 100 cm. White ground, pale blue sky.",
     "1.720,00", "A study of almost nothing: light on salt, and one distant figure."},
    {"Window on Rua Alta", "Watercolour, 30 x 40 cm. A green shutter and a cat.", "640,00",
     "The cat moved twice; the painter kept the second pose."},
    {"Winter Vineyard", "Oil on canvas, 50 x 65 cm. Bare vines in rows of frost.", "1.150,00",
     "The rows lead the eye to a single red roof on the hill."},
    {"Lighthouse Keeper's Garden", "Gouache, 35 x 45 cm. Flowers against a white tower.", "720,00",
     "A gift for the keeper, who asked for more blue in the sea."},
    {"Market Day", "Oil on canvas, 80 x 120 cm. Awnings, baskets and a crowd in noon light.",
     "2.300,00", "The largest work of the series, finished over three summers."},
    {"Quiet River", "Watercolour, 25 x 35 cm. Reeds and a moored boat.", "520,00",
     "Painted on a grey afternoon, with the river almost still."},
    {"The Blue Staircase", "Acrylic on board, 45 x 60 cm. Steps climbing between white walls.",
     "890,00", "Every step is a different blue; the painter counted eleven."},
    {"Olive Grove after Rain", "Oil on canvas, 60 x 90 cm. Silver leaves and wet red earth.",
     "1.380,00", "The smell of the rain, the painter said, is in the yellow."},
    {"Night Train", "Oil on canvas, 50 x 70 cm. A lit carriage crossing a dark plain.", "1.050,00",
     "The only night scene of the catalogue."},
    {"Dunes at Praia Longa", "Pastel, 30 x 45 cm. Wind lines on sand, a strip of sea.", "580,00",
     "Drawn with the paper held down by four stones."},
}};

// Hand-written RTF: a bold title, a paragraph with italic and coloured words, and a
// second paragraph of its own.
QString richText(const Work &work)
{
    // A single arg() call fills %1 to %3 in one pass, so a % inside a title is not substituted
    // again. The texts go in unescaped, so they must not contain \, { or }, which RTF reads as
    // markup. \fs is in half-points (28 gives 14 pt). cf1 and cf2 pick the first and second
    // colours listed after the empty default.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New "
                          "Roman;}{\\f1\\fswiss Arial;}}"
                          "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green64\\blue128;}"
                          "\\pard\\f1\\fs28\\b %1\\b0\\par"
                          "\\pard\\f0\\fs24 A work by {\\i Teodora Valesk}, from the series "
                          "{\\cf2\\b Coast and Country}. "
                          "%2\\par"
                          "\\pard\\f0\\fs24 {\\cf1 %3}\\par}")
        .arg(QString::fromUtf8(work.title), QString::fromUtf8(work.description),
             QString::fromUtf8(work.story));
}

} // namespace

QByteArray picture(int page)
{
    // Every coordinate below assumes this fixed 405 x 312 size.
    QImage image(405, 312, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The hue steps 29 degrees a page: page 1 gives 29 and page 12 gives 348, so no two pages
    // share a sky hue.
    const int hue = (page * 29) % 360;
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 250));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 255));
    painter.fillRect(image.rect(), sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 200, 255));
    // The sun moves 24 pixels right per page: its centre is at x = 84 on page 1 and x = 348 on
    // page 12, so with radius 32 it stays inside the 405-pixel width.
    painter.drawEllipse(QPointF(60 + page * 24, 70), 32, 32);

    for (int layer = 0; layer < 3; ++layer) {
        // Each path starts at the bottom-left corner and closes at the bottom-right, so it fills
        // everything under its zigzag. The later, lower layers paint over the earlier ones and
        // come out darker.
        QPainterPath hills(QPointF(0, 312));
        const double base = 170 + layer * 45;
        // A point every 45 pixels from x = 0 to 405 rises 0, 30 or 60 pixels above base, chosen by
        // (x/45 + page + layer) mod 3. For example, on page 1, layer 0, x = 0 gives 170 − 30 =
        // 140.
        for (int x = 0; x <= 405; x += 45)
            hills.lineTo(x, base - 30 * ((x / 45 + page + layer) % 3));
        hills.lineTo(405, 312);
        hills.closeSubpath();
        painter.setBrush(
            QColor::fromHsv((hue + 90 + layer * 20) % 360, 140 + layer * 30, 180 - layer * 40));
        painter.drawPath(hills);
    }
    // Painting is ended before the image is encoded.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void fill(Database &database)
{
    Transaction transaction(database);
    for (int page = 1; page <= PageCount; ++page) {
        const Work &work = Works[page - 1];
        // Pages are numbered from 1, as the header states. The page's last field is left as an
        // empty QString.
        StoreBuilder::addPage(database,
                              {page, QString::fromUtf8(work.title),
                               QString::fromUtf8(work.description), QString::fromUtf8(work.price),
                               richText(work), picture(page), QString()});
    }
    StoreBuilder::addRow(
        database, QStringLiteral("Ficha"),
        {{QStringLiteral("TOriginal"), QStringLiteral("Coast and Country")},
         {QStringLiteral("Autor"), QStringLiteral("Teodora Valesk")},
         {QStringLiteral("Capa"), QStringLiteral("Harbour at Dusk (detail)")},
         {QStringLiteral("Editora"), QStringLiteral("Edições Lumaral")},
         {QStringLiteral("Copyrigth"), QStringLiteral("© Teodora Valesk. All rights reserved.")}});
    StoreBuilder::addRow(
        database, QStringLiteral("Resumo"),
        {{QStringLiteral("Sumario"),
          QStringLiteral("Coast and Country gathers twelve works painted between the sea and the "
                         "hills: harbours, orchards, markets and roads, each seen at one hour of "
                         "the day. The catalogue shows them one to a page, with the story of how "
                         "each came to be painted.")}});
    StoreBuilder::addRow(
        database, QStringLiteral("Prefacio"),
        {{QStringLiteral("Epilogo"),
          QStringLiteral("I began these paintings as notes for myself, small records of places I "
                         "walked through. Over the years they grew larger and fewer. This book "
                         "puts them together for the first time; I hope they keep some of the "
                         "light they were painted in.\n\nTeodora Valesk")}});
    // Nothing is committed until every page and row has been added.
    transaction.commit();
}

} // namespace DemoCatalogue
