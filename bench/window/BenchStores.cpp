/*
 * Builds the stores the window benchmarks open. createStore writes `pages` numbered pages with
 * short title, description and price in one transaction. Page 1 and the last HeavyRun pages also
 * get a 20 KB RTF text and a demo picture, both made once and shared by all of them.
 * createDemoStore fills a fresh store from the demo catalogue.
 */
#include "BenchStores.h"

#include "demo/DemoCatalogue.h"
#include "store/Database.h"
#include "store/StoreBuilder.h"

namespace BenchStores {

namespace {

QString twentyKilobytesOfRtf()
{
    QString rtf = QStringLiteral(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red120\green40\blue20;})"
        R"(\pard\f0\fs20 )");
    const QString paragraph = QStringLiteral(
        R"({\b Notes on the work.} Painted in one sitting from the old pier, {\i before the lamps )"
        R"(were lit}; the boats rest in a {\cf1 violet} evening and the water holds the last light.\par )");
    // Stops once the text reaches 20 × 1024 characters, so it ends a little past that.
    while (rtf.size() < 20 * 1024)
        rtf += paragraph;
    return rtf + u'}';
}

} // namespace

void createStore(const QString &fileName, int pages)
{
    const QString richText = twentyKilobytesOfRtf();
    const QByteArray picture = DemoCatalogue::picture(1);
    std::unique_ptr<Database> database = StoreBuilder::createStore(fileName);
    Transaction transaction(*database);
    for (int number = 1; number <= pages; ++number) {
        StoreBuilder::Page page;
        page.number = number;
        page.title = QStringLiteral("Work %1").arg(number);
        page.description = QStringLiteral("Oil on canvas, study %1").arg(number);
        page.price = QStringLiteral("%1,00").arg(100 + number);
        // With 1000 pages and HeavyRun 21, pages 980 to 1000 and page 1 are heavy.
        if (number == 1 || number > pages - HeavyRun) {
            page.richText = richText;
            page.picture = picture;
        }
        StoreBuilder::addPage(*database, page);
    }
    transaction.commit();
}

void createDemoStore(const QString &fileName)
{
    std::unique_ptr<Database> database = StoreBuilder::createStore(fileName);
    DemoCatalogue::fill(*database);
}

} // namespace BenchStores
