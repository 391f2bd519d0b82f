#pragma once

#include <QByteArray>

class Database;

/// The demo catalogue that the run command opens: a dozen invented works with rich
/// texts and painted pictures, and an author profile, concept and preface.
namespace DemoCatalogue {

/// Number of pages the demo catalogue holds, numbered 1 to PageCount.
constexpr int PageCount = 12;

/// Fills a new, empty store (see StoreBuilder::createStore) in one transaction.
void fill(Database &database);

/// Page `page`'s picture: a 405 x 312 landscape as the bytes of a BMP file.
QByteArray picture(int page);

} // namespace DemoCatalogue
