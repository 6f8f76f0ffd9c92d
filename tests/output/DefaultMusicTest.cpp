// The default music shipped with the program, "Music/M001.wma": the output
// window's music file names it, FFmpeg reads it as Windows Media Audio of
// the tune's 24 seconds, the tune is heard all through without clipping and
// fades to silence at both ends (the output window and the play mode loop
// it), and a self-playing show file carries it whole.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TestFiles.h"
#include "anidesign/FlowRecord.h"
#include "foundation/Session.h"
#include "output/OutputWindowState.h"
#include "output/SelfPlayFile.h"
#include "player/PlayData.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kRate = 44100;

// The shipped file as the output window's default names it.
QString DefaultMusicFile()
{
    Session::Reset();
    Session::CollectRetired();
    const QString path = OutputState().MusicFile;
    Session::Reset();
    Session::CollectRetired();
    return path;
}

struct DecodedMusic {
    QString container;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int channels = 0;
    int rate = 0;
    double seconds = 0;  // the length the container gives
    std::vector<float> samples;  // the first channel
};

// Decodes every packet of the file's one audio stream; false when the file
// does not open or its audio does not decode.
bool Decode(const QString& path, DecodedMusic& out)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return false;
    bool ok = avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams == 1
              && fmt->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    const AVCodec* codec = ok ? avcodec_find_decoder(fmt->streams[0]->codecpar->codec_id) : nullptr;
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* p = av_packet_alloc();
    AVFrame* f = av_frame_alloc();
    ok = dec && p && f && avcodec_parameters_to_context(dec, fmt->streams[0]->codecpar) >= 0
         && avcodec_open2(dec, codec, nullptr) >= 0 && dec->sample_fmt == AV_SAMPLE_FMT_FLTP;
    if (ok) {
        out.container = QString::fromLatin1(fmt->iformat->name);
        out.codec = dec->codec_id;
        out.channels = dec->ch_layout.nb_channels;
        out.rate = dec->sample_rate;
        out.seconds = double(fmt->duration) / AV_TIME_BASE;
        auto take = [&] {
            while (avcodec_receive_frame(dec, f) == 0) {
                const auto* s = reinterpret_cast<const float*>(f->data[0]);
                out.samples.insert(out.samples.end(), s, s + f->nb_samples);
                av_frame_unref(f);
            }
        };
        while (ok && av_read_frame(fmt, p) >= 0) {
            ok = avcodec_send_packet(dec, p) >= 0;
            av_packet_unref(p);
            take();
        }
        ok = ok && avcodec_send_packet(dec, nullptr) >= 0;
        take();
    }
    av_frame_free(&f);
    av_packet_free(&p);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return ok;
}

float PeakOf(const std::vector<float>& s, size_t from, size_t to)
{
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(DefaultMusic, ShippedTuneIsWmaOf24SecondsHeardAllThroughAndQuietAtTheSeam)
{
    const QString path = DefaultMusicFile();
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Music/M001.wma"))) << path.toStdString();
    // Small enough to ride in every self-playing show file.
    EXPECT_GT(QFileInfo(path).size(), 100'000);
    EXPECT_LT(QFileInfo(path).size(), 200'000);

    DecodedMusic m;
    ASSERT_TRUE(Decode(path, m));
    EXPECT_EQ(m.container, QStringLiteral("asf"));
    EXPECT_EQ(m.codec, AV_CODEC_ID_WMAV2);
    EXPECT_EQ(m.channels, 1);
    ASSERT_EQ(m.rate, kRate);
    // The tune's 1,058,400 samples (24 s) after the coder's priming frame of
    // 2,048, in 518 frames of 2,048: 24.056 s in the container; the decoder
    // drops the priming frame and gives 517 frames, 24.009 s.
    EXPECT_NEAR(m.seconds, 24.056, 0.002);
    ASSERT_NEAR(double(m.samples.size()) / kRate, 24.009, 0.002);

    // Mixed to a peak of 0.7: the coder's ripple stays well below full scale.
    const float peak = PeakOf(m.samples, 0, m.samples.size());
    EXPECT_GT(peak, 0.6f);
    EXPECT_LT(peak, 0.8f);
    // Every half second up to the last bar and a half's fade is heard: its
    // RMS above -30 dB of full scale (0.0316).
    constexpr size_t kHalf = kRate / 2;
    for (size_t at = 0; at + kHalf <= size_t(22.5 * kRate); at += kHalf) {
        double sum = 0;
        for (size_t i = at; i < at + kHalf; ++i)
            sum += double(m.samples[i]) * m.samples[i];
        EXPECT_GT(std::sqrt(sum / kHalf), 0.0316) << "at " << double(at) / kRate << " s";
    }
    // The seam of the loop: the first millisecond (the fade-in's start) and
    // the last 10 ms (after the fade-out) below -40 dB (0.01).
    EXPECT_LT(PeakOf(m.samples, 0, kRate / 1000), 0.01f);
    EXPECT_LT(PeakOf(m.samples, m.samples.size() - kRate / 100, m.samples.size()), 0.01f);
}

TEST(DefaultMusic, SelfPlayingShowCarriesTheShippedMusicWhole)
{
    using namespace SelfPlayLayout;
    const QString path = DefaultMusicFile();
    const QByteArray tune = ReadAll(path);
    ASSERT_FALSE(tune.isEmpty()) << path.toStdString();
    const SelfPlayMusic music = CheckSelfPlayMusic(path);
    ASSERT_EQ(music.state, SelfPlayMusic::State::Ready);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("show.EXE"));
    PlayDataRecord play;
    play.Magic = QByteArray(PlayDataRecord::kMagic);
    QString why;
    ASSERT_TRUE(WriteSelfPlayFile(out, QByteArray("#!/bin/sh\n"), play, FlowTable::Blank(), music, &why))
        << why.toStdString();
    const QByteArray b = ReadAll(out);
    ASSERT_GT(b.size(), kMusicLengthAt + 4);
    EXPECT_EQ(b.mid(kMusicTypeAt, kMusicTypeBytes), QByteArray("wma"));
    int32_t length = 0;
    std::memcpy(&length, b.constData() + kMusicLengthAt, 4);
    EXPECT_EQ(length, tune.size());
    EXPECT_EQ(b.right(tune.size()), tune);
}

}  // namespace
