#pragma once

#include <QString>

// The stores the window benchmarks open. The first page and the last HeavyRun pages carry a full
// page: a 20 KB rich text and a 405 x 312 picture. The rest hold short texts, so that the large
// store stays a few MB.
namespace BenchStores {

constexpr int SmallStore = 1000;
constexpr int LargeStore = 32767;
constexpr int HeavyRun = 21;

/// Creates a store of `pages` pages at `fileName`, heavy pages as above.
void createStore(const QString &fileName, int pages);
/// Creates the demo catalogue, as the run command opens it, at `fileName`.
void createDemoStore(const QString &fileName);

} // namespace BenchStores
