// page_saver STORE FIRST_GENERATION
// Saves every page of STORE again and again through the recordset, one pass a generation,
// starting at FIRST_GENERATION, until it is killed. Before and after each save it writes
// "saving <NPag> <generation>" and "saved <NPag> <generation>" on standard output, so that
// whoever kills it knows which save was in flight.
#include "PageGenerations.h"

#include <cstdio>
#include <cstdlib>

namespace {

void report(const char *what, qint16 page, qint64 generation)
{
    std::printf("%s %d %lld\n", what, int(page), static_cast<long long>(generation));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: page_saver STORE FIRST_GENERATION\n", stderr);
        return 2;
    }
    std::puts("started");
    std::fflush(stdout);
    try {
        std::unique_ptr<Recordset> pages =
            Recordset::open(QString::fromLocal8Bit(argv[1]), "Geral");
        for (qint64 generation = std::atoll(argv[2]);; ++generation) {
            for (pages->MoveFirst(); !pages->Eof(); pages->MoveNext()) {
                const qint16 page = pages->FieldInt16("NPag");
                report("saving", page, generation);
                pages->Edit();
                const FieldValues values = PageGenerations::values(generation);
                for (auto field = values.begin(); field != values.end(); ++field)
                    pages->SetField(field.key(), field.value());
                pages->Update();
                report("saved", page, generation);
            }
        }
    } catch (const StoreError &error) {
        std::fprintf(stderr, "page_saver: %s\n", qPrintable(error.message()));
        return 1;
    }
}
