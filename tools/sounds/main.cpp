// Synthesises the program's built-in sounds as 16-bit PCM WAV files.
// Usage: quorvena_sounds <folder>   (writes <folder>/<id>.wav)

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

/// One sound: its id, format, exact length in frames, loudest sample (full scale 1) and a
/// sample function per channel.
struct Recipe
{
    int id;
    int sampleRate;
    int channels;
    int frames;
    double peak;
    std::function<double(double seconds, int channel)> sample;
    int junkBytes = 0; // a JUNK chunk before the samples, as some editors leave
};

/// A decaying sine that starts at `onset` with a short raised-cosine attack.
double struck(double t, double onset, double frequency, double decay, double attack = 0.002)
{
    const double local = t - onset;
    if (local < 0)
        return 0;
    const double rise = local < attack ? 0.5 - 0.5 * std::cos(Pi * local / attack) : 1.0;
    return rise * std::exp(-local / decay) * std::sin(2 * Pi * frequency * local);
}

/// A repeatable noise value for sample index `n` (the files must not change between runs).
double noise(long n)
{
    quint32 x = quint32(n) * 2654435761u + 12345u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return double(x) / double(0xffffffffu) * 2.0 - 1.0;
}

/// Fades the last `length` seconds to silence, so no sound ends on a step.
double tailFade(double t, double total, double length)
{
    return std::clamp((total - t) / length, 0.0, 1.0);
}

// A key press and its release: a woody tick, then a lighter one 70 ms later.
double click(double t)
{
    const double body = struck(t, 0, 1400, 0.012) + 0.6 * struck(t, 0, 700, 0.03);
    const double release = 0.45 * (struck(t, 0.07, 1750, 0.008) + 0.5 * struck(t, 0.07, 880, 0.02));
    const double transient = noise(long(t * 11025)) * std::exp(-t / 0.0015);
    return (body + release + 0.5 * transient);
}

// A soft blip whose pitch glides up a fifth.
double hover(double t)
{
    const double glide = std::min(t / 0.06, 1.0);
    const double frequency = 660 * std::pow(1.5, glide);
    // Integrated frequency, so the glide has no phase jumps.
    const double phase = t < 0.06 ? 660 * 0.06 * (std::pow(1.5, glide) - 1) / std::log(1.5)
                                  : 660 * 0.06 * 0.5 / std::log(1.5) + frequency * (t - 0.06);
    const double attack = t < 0.008 ? 0.5 - 0.5 * std::cos(Pi * t / 0.008) : 1.0;
    const double tone = std::sin(2 * Pi * phase) + 0.15 * std::sin(4 * Pi * phase);
    return attack * std::exp(-t / 0.07) * tone * tailFade(t, 0.37, 0.01);
}

// A rising bell arpeggio, C E G C, moving from left to right.
double chime(double t, int channel)
{
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    const double partials[][3] = {
        {1.0, 1.0, 0.9}, {2.0, 0.35, 0.5}, {3.0, 0.15, 0.3}, {4.2, 0.06, 0.15}};
    double sum = 0;
    for (int note = 0; note < 4; ++note) {
        const double pan = (-0.45 + 0.3 * note + 1) * Pi / 4; // equal-power, 0..pi/2
        const double gain = channel == 0 ? std::cos(pan) : std::sin(pan);
        for (const auto &partial : partials)
            sum += gain * partial[1]
                * struck(t, 0.12 * note, notes[note] * partial[0], partial[2], 0.003);
    }
    return sum * tailFade(t, 1.8, 0.15);
}

double tick(double t, double frequency, double decay)
{
    return (struck(t, 0, frequency, decay) + 0.3 * noise(long(t * 22050)) * std::exp(-t / 0.001))
        * tailFade(t, 0.1, 0.01);
}

// Two short tones stepping down a fourth.
double twoTone(double t)
{
    return (struck(t, 0, 1320, 0.03, 0.004) + struck(t, 0.1, 990, 0.035, 0.004))
        * tailFade(t, 0.217, 0.01);
}

void append16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

QByteArray waveFile(const Recipe &recipe)
{
    std::vector<double> values;
    for (int frame = 0; frame < recipe.frames; ++frame) {
        const double t = double(frame) / recipe.sampleRate;
        for (int channel = 0; channel < recipe.channels; ++channel)
            values.push_back(recipe.sample(t, channel));
    }
    double loudest = 0;
    for (double value : values)
        loudest = std::max(loudest, std::abs(value));
    QByteArray samples;
    for (double value : values)
        append16(samples, quint16(qint16(std::lround(value / loudest * recipe.peak * 32767))));

    QByteArray file("RIFF");
    const int junkChunk = recipe.junkBytes ? 8 + recipe.junkBytes : 0;
    append32(file, quint32(4 + (8 + 16) + junkChunk + 8 + samples.size()));
    file.append("WAVEfmt ");
    append32(file, 16);
    append16(file, 1); // PCM
    append16(file, quint16(recipe.channels));
    append32(file, quint32(recipe.sampleRate));
    append32(file, quint32(recipe.sampleRate * recipe.channels * 2));
    append16(file, quint16(recipe.channels * 2));
    append16(file, 16);
    if (recipe.junkBytes) {
        file.append("JUNK");
        append32(file, quint32(recipe.junkBytes));
        file.append(QByteArray(recipe.junkBytes, '\0'));
    }
    file.append("data");
    append32(file, quint32(samples.size()));
    return file + samples;
}

std::vector<Recipe> recipes()
{
    const auto mono = [](double (*f)(double)) { return [f](double t, int) { return f(t); }; };
    return {
        {20, 11025, 1, 6468, 0.7, mono(click)},
        {29, 44100, 1, 16327, 0.35, mono(hover), 142},
        {31, 22050, 2, 39728, 0.6, chime},
        {26, 22050, 1, 2204, 0.5, [](double t, int) { return tick(t, 2400, 0.01); }},
        {27, 22050, 1, 2224, 0.5, [](double t, int) { return tick(t, 900, 0.015); }},
        {28, 22050, 1, 4792, 0.4, mono(twoTone)},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Recipe &recipe : recipes()) {
        QFile file(folder.filePath(QStringLiteral("%1.wav").arg(recipe.id)));
        const QByteArray bytes = waveFile(recipe);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        std::printf("%s: %lld bytes\n", qPrintable(file.fileName()),
                    static_cast<long long>(bytes.size()));
    }
    return 0;
}
