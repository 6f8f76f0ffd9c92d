// lumiquad_music: writes the output window's default music, Music/M001.wma
// in the shipped data: a tune of the program's own, synthesised here and
// encoded as Windows Media Audio. Run by hand after a change:
//   lumiquad_music [data folder]   (default: the source tree's data/)
//
// The tune: eight bars of 4/4 at 80 beats a minute, 24 seconds, in C major
// (C Am F G | C Em F-G C): a melody over a root-and-fifth bass and an
// arpeggio in eighths. Every note rises and falls softly, the melody has a
// light echo, and the whole fades in over its first moment and out over its
// last bar and a half, so that the output window and the play mode, which
// play it over and over, loop it without a click.
//
// The same program writes the same bytes every time: the encoder and the
// container run bit-exact, with fixed metadata and no creation time.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

namespace {

constexpr int kSampleRate = 44100;
// Mono at 48 kbit/s: about 150 KB for the 24 seconds (the WMA encoder takes
// 24 kbit/s at the least).
constexpr int64_t kBitRate = 48000;
constexpr double kBeatSeconds = 0.75;  // 80 beats a minute
constexpr int kBeatsABar = 4;
constexpr int kBars = 8;
constexpr double kTuneSeconds = kBars * kBeatsABar * kBeatSeconds;  // 24 s
// The loudest sample of the mix, about 3 dB below full scale: room for
// the coder's ripple.
constexpr double kPeak = 0.7;
constexpr double kFadeInSeconds = 0.02;
constexpr double kFadeOutSeconds = 1.5;
// The melody's echo: half a beat later, softer.
constexpr double kEchoSeconds = kBeatSeconds / 2;
constexpr double kEchoLevel = 0.25;

// A note: where it starts and how long it is held, in beats from the
// tune's start, and its MIDI key (60 = middle C).
struct Note {
    double beat;
    double beats;
    int key;
};

// How an instrument sounds: the levels of its harmonics (the fundamental
// first), a raised-cosine attack, an exponential decay while held, a
// raised-cosine release after it; upper harmonics die away faster.
struct Voice {
    std::vector<double> harmonics;
    double attack;
    double decay;
    double release;
    double level;
};

const Voice kMelodyVoice{{1.0, 0.3, 0.1}, 0.012, 1.0, 0.08, 0.30};
const Voice kArpeggioVoice{{1.0, 0.2}, 0.006, 0.35, 0.05, 0.12};
const Voice kBassVoice{{1.0, 0.45, 0.15}, 0.010, 1.5, 0.10, 0.32};

// MIDI keys of the notes used.
enum Key : int {
    D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, B2 = 47,
    C3 = 48, G3 = 55, A3 = 57, B3 = 59,
    C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, B4 = 71,
    C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83,
    C6 = 84,
};

// The melody, bar by bar.
const std::vector<Note> kMelody = {
    {0, 1, E5},  {1, 1, G5},  {2, 1, A5},  {3, 1, G5},   // C
    {4, 2, E5},  {6, 1, C5},  {7, 1, D5},                // Am
    {8, 1, F5},  {9, 1, A5},  {10, 1, C6}, {11, 1, A5},  // F
    {12, 3, G5}, {15, 1, D5},                            // G
    {16, 1, E5}, {17, 1, G5}, {18, 1, C6}, {19, 1, B5},  // C
    {20, 2, G5}, {22, 1, E5}, {23, 1, G5},               // Em
    {24, 1, A5}, {25, 1, F5}, {26, 1, D5}, {27, 1, B4},  // F G
    {28, 4, C5},                                         // C
};

// The harmony: a chord (bass root, bass fifth, three arpeggio keys) for
// each half bar.
struct Chord {
    int root;
    int fifth;
    int arpeggio[3];
};
const Chord kC{C3, G2, {C4, E4, G4}};
const Chord kAm{A2, E2, {A3, C4, E4}};
const Chord kF{F2, C3, {A3, C4, F4}};
const Chord kG{G2, D2, {G3, B3, D4}};
const Chord kEm{E2, B2, {G3, B3, E4}};
const Chord kHalfBars[kBars * 2] = {kC, kC, kAm, kAm, kF, kF, kG, kG, kC, kC, kEm, kEm, kF, kG, kC, kC};

// The bass: per bar the root for two beats, then the fifth; where the
// chord changes at the half bar, each chord's root; the last bar one root.
std::vector<Note> Bass()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsABar;
        const Chord& first = kHalfBars[2 * bar];
        const Chord& second = kHalfBars[2 * bar + 1];
        if (bar == kBars - 1) {
            notes.push_back({at, kBeatsABar, first.root});
        } else {
            notes.push_back({at, 2, first.root});
            notes.push_back({at + 2, 2, first.root == second.root ? first.fifth : second.root});
        }
    }
    return notes;
}

// The arpeggio in eighths, low-middle-high-middle over each half bar; the
// last bar plays its first half only and leaves the close to the melody.
std::vector<Note> Arpeggio()
{
    static constexpr int kOrder[4] = {0, 1, 2, 1};
    std::vector<Note> notes;
    for (int half = 0; half < 2 * kBars - 1; ++half)
        for (int k = 0; k < 4; ++k)
            notes.push_back({half * 2.0 + k * 0.5, 0.5, kHalfBars[half].arpeggio[kOrder[k]]});
    return notes;
}

double Frequency(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// Rises from 0 to 1 over [0, length] as half a cosine.
double RaisedCosine(double t, double length)
{
    if (t <= 0)
        return 0;
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(M_PI * t / length);
}

void AddNote(std::vector<double>& mix, const Voice& v, const Note& n)
{
    const double held = n.beats * kBeatSeconds;
    const double f = Frequency(n.key);
    const auto first = static_cast<size_t>(std::lround(n.beat * kBeatSeconds * kSampleRate));
    const auto length = static_cast<size_t>(std::lround((held + v.release) * kSampleRate));
    for (size_t i = 0; i < length && first + i < mix.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double s = 0;
        for (size_t h = 0; h < v.harmonics.size(); ++h)
            s += v.harmonics[h] * std::exp(-t * double(h) / v.decay) * std::sin(2 * M_PI * f * double(h + 1) * t);
        const double envelope = RaisedCosine(t, v.attack) * std::exp(-t / v.decay)
                                * (1 - RaisedCosine(t - held, v.release));
        mix[first + i] += v.level * envelope * s;
    }
}

// The tune as samples from -kPeak to kPeak, faded at both ends.
std::vector<float> Tune()
{
    const auto count = static_cast<size_t>(std::lround(kTuneSeconds * kSampleRate));
    std::vector<double> melody(count, 0.0);
    for (const Note& n : kMelody)
        AddNote(melody, kMelodyVoice, n);
    std::vector<double> mix(count, 0.0);
    for (const Note& n : Bass())
        AddNote(mix, kBassVoice, n);
    for (const Note& n : Arpeggio())
        AddNote(mix, kArpeggioVoice, n);
    const auto echo = static_cast<size_t>(std::lround(kEchoSeconds * kSampleRate));
    for (size_t i = 0; i < count; ++i)
        mix[i] += melody[i] + (i >= echo ? kEchoLevel * melody[i - echo] : 0.0);

    double loudest = 0;
    for (double s : mix)
        loudest = std::max(loudest, std::fabs(s));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double fade = RaisedCosine(t, kFadeInSeconds) * RaisedCosine(kTuneSeconds - t, kFadeOutSeconds);
        out[i] = static_cast<float>(mix[i] / loudest * kPeak * fade);
    }
    return out;
}

QString AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// The WMA encoder and the ASF container writing one file; every step
// returns FFmpeg's result, the first failure ends the writing.
class WmaWriter {
public:
    ~WmaWriter()
    {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&enc_);
        if (fmt_) {
            if (fmt_->pb)
                avio_closep(&fmt_->pb);
            avformat_free_context(fmt_);
        }
    }

    int Open(const QByteArray& path, QString* what)
    {
        *what = QStringLiteral("the ASF container");
        int r = avformat_alloc_output_context2(&fmt_, nullptr, "asf", path.constData());
        if (r < 0 || !fmt_)
            return r < 0 ? r : AVERROR(ENOMEM);
        fmt_->flags |= AVFMT_FLAG_BITEXACT;  // no encoder version in the file
        if ((r = av_dict_set(&fmt_->metadata, "title", "LumiquadCAD", 0)) < 0)
            return r;
        *what = QStringLiteral("the WMA encoder");
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (!codec)
            return AVERROR_ENCODER_NOT_FOUND;
        stream_ = avformat_new_stream(fmt_, nullptr);
        enc_ = avcodec_alloc_context3(codec);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!stream_ || !enc_ || !packet_ || !frame_)
            return AVERROR(ENOMEM);
        enc_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        enc_->sample_rate = kSampleRate;
        av_channel_layout_default(&enc_->ch_layout, 1);
        enc_->bit_rate = kBitRate;
        enc_->time_base = AVRational{1, kSampleRate};
        enc_->flags |= AV_CODEC_FLAG_BITEXACT;
        if (fmt_->oformat->flags & AVFMT_GLOBALHEADER)
            enc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(enc_, codec, nullptr)) < 0)
            return r;
        if ((r = avcodec_parameters_from_context(stream_->codecpar, enc_)) < 0)
            return r;
        stream_->time_base = enc_->time_base;
        frame_->format = enc_->sample_fmt;
        frame_->nb_samples = enc_->frame_size;
        frame_->sample_rate = enc_->sample_rate;
        if ((r = av_channel_layout_copy(&frame_->ch_layout, &enc_->ch_layout)) < 0)
            return r;
        if ((r = av_frame_get_buffer(frame_, 0)) < 0)
            return r;
        *what = QStringLiteral("the file");
        if ((r = avio_open(&fmt_->pb, path.constData(), AVIO_FLAG_WRITE)) < 0)
            return r;
        return avformat_write_header(fmt_, nullptr);
    }

    // The samples in frames of the encoder's size, the last one filled up
    // with silence, then the encoder's last packets and the file's end.
    // Decoders drop the encoder's priming, its first frame of output: the
    // samples go after that much silence, so what is heard starts with the
    // tune's own first sample and the loop's seam stays quiet.
    int Write(const std::vector<float>& tune)
    {
        std::vector<float> samples(static_cast<size_t>(enc_->initial_padding), 0.0f);
        samples.insert(samples.end(), tune.begin(), tune.end());
        const auto size = static_cast<size_t>(enc_->frame_size);
        int r = 0;
        for (size_t at = 0; at < samples.size(); at += size) {
            if ((r = av_frame_make_writable(frame_)) < 0)
                return r;
            auto* out = reinterpret_cast<float*>(frame_->data[0]);
            const size_t n = std::min(size, samples.size() - at);
            std::copy_n(samples.begin() + static_cast<ptrdiff_t>(at), n, out);
            std::fill(out + n, out + size, 0.0f);
            frame_->pts = static_cast<int64_t>(at);
            if ((r = avcodec_send_frame(enc_, frame_)) < 0 || (r = Drain()) < 0)
                return r;
        }
        if ((r = avcodec_send_frame(enc_, nullptr)) < 0 || (r = Drain()) < 0)
            return r;
        if ((r = av_write_trailer(fmt_)) < 0)
            return r;
        avio_flush(fmt_->pb);
        if (fmt_->pb->error < 0)
            return fmt_->pb->error;
        return avio_closep(&fmt_->pb);
    }

private:
    // Every packet the encoder has ready, into the file.
    int Drain()
    {
        for (;;) {
            int r = avcodec_receive_packet(enc_, packet_);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return 0;
            if (r < 0)
                return r;
            packet_->stream_index = stream_->index;
            av_packet_rescale_ts(packet_, enc_->time_base, stream_->time_base);
            r = av_write_frame(fmt_, packet_);
            av_packet_unref(packet_);
            if (r < 0)
                return r;
        }
    }

    AVFormatContext* fmt_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* enc_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    const QDir data(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LQ_SOURCE_DATA_DIR));
    QTextStream err(stderr);
    if (!data.exists() || !data.mkpath(QStringLiteral("Music"))) {
        err << "cannot make the folder " << data.filePath(QStringLiteral("Music")) << "\n";
        return 1;
    }
    const QString target = data.filePath(QStringLiteral("Music/M001.wma"));
    // Written beside the target first, so a failure leaves an older file whole.
    const QString part = data.filePath(QStringLiteral("Music/.M001.wma.part"));
    QString what;
    int r = 0;
    {
        WmaWriter writer;
        r = writer.Open(QFile::encodeName(part), &what);
        if (r >= 0) {
            what = QStringLiteral("the music");
            r = writer.Write(Tune());
        }
    }
    if (r < 0) {
        QFile::remove(part);
        err << "cannot write " << what << " into " << target << ": " << AvErrorText(r) << "\n";
        return 1;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        const int why = errno;
        QFile::remove(part);
        err << "cannot put the music in place: " << target << ": " << std::strerror(why) << "\n";
        return 1;
    }
    QTextStream(stdout) << "written " << target << " (" << QFile(target).size() << " bytes)\n";
    return 0;
}
