#pragma once
// What every effect generator shares: the channels it works on, the total T
// of a channel, the plane it creates, checked arithmetic for totals and the
// one failure (AniGenError) that the generator's caller turns into the data
// warning.
//
// A generator of effect type k, for every channel c of the range whose block
// in EditParaTable has type k, in ascending order: computes T, stores it in
// the block's ParaZhen, creates plane c of ClipPlanes as (lamp 0..L,
// frame 0..T) of zeros (L = ClipLampCount) and lights cells (1..L, 1..T) with
// 255. Generate() runs exactly that course; generators with extra steps use
// the pieces.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "animation/AniGenError.h"
#include "core/AniStyleRecord.h"
#include "core/ClipPlane.h"

class AniGenFrame {
public:
    // A plane bigger than this is bad data.
    static constexpr int64_t kMaxPlaneBytes = int64_t{256} << 20;
    // Lit and dark cells.
    static constexpr uint8_t kLit = 255;

    // The cells of a plane: (lamp 0..Lamps, frame 0..Frames), lamp fastest.
    struct Plane {
        uint8_t* Cells = nullptr;
        int32_t Lamps = 0;
        int32_t Frames = 0;
        size_t Stride() const { return static_cast<size_t>(Lamps) + 1; }
        uint8_t* Row(int32_t frame) const { return Cells + static_cast<size_t>(frame) * Stride(); }
        // Lights lamps first..last (1 <= first <= last <= Lamps) of a row.
        void LightLamps(int32_t frame, int32_t first, int32_t last) const;
    };

    AniGenFrame(int32_t firstChannel, int32_t lastChannel)
        : first_(firstChannel), last_(lastChannel) {}

    int32_t FirstChannel() const { return first_; }
    int32_t LastChannel() const { return last_; }
    // L = ClipLampCount; a negative count is bad data.
    static int32_t LampCount();

    // body(c, block) for every channel c of the range whose block has the
    // effect type; each block's type is read when its channel comes up.
    template <class Body>
    void ForEachChannel(int32_t type, Body&& body) const
    {
        for (int32_t c = first_; c <= last_; ++c) {
            if (c < 0 || c > 3)
                Fail("channel outside 0..3");
            AniEditPara& block = EditParaTable()[c];
            if (block.AniType == type)
                body(c, block);
        }
    }

    // The common course: T = total(block, L) (may fail before ParaZhen is
    // written), ParaZhen = T, plane c created (may fail: ParaZhen keeps T),
    // then light(block, plane).
    template <class Total, class Light>
    void Generate(int32_t type, Total&& total, Light&& light) const
    {
        ForEachChannel(type, [&](int32_t c, AniEditPara& block) {
            const int32_t lamps = LampCount();
            const int32_t frames = total(static_cast<const AniEditPara&>(block), lamps);
            block.ParaZhen = frames;
            const Plane plane = CreatePlane(c, lamps, frames);
            light(static_cast<const AniEditPara&>(block), plane);
        });
    }

    // Creates plane c of ClipPlanes anew as (0..lamps, 0..frames), all 0.
    // Fails for a channel without a plane, a negative or huge size.
    static Plane CreatePlane(int32_t c, int32_t lamps, int32_t frames);
    // Fails unless (lamps + 1) x (frames + 1) cells are a sane plane.
    static void CheckPlaneSize(int64_t lamps, int64_t frames);
    // Gives a two-index plane the frames lo2..lastFrame, keeping its lamps and
    // the cells of the frames that remain; new frames are 0. A plane without
    // two-index levels fails.
    static void ResizeFrames(ClipPlane& plane, int32_t lastFrame);

    // 32-bit arithmetic of totals; overflow fails.
    static int32_t Add(int32_t a, int32_t b);
    static int32_t Sub(int32_t a, int32_t b);
    static int32_t Mul(int32_t a, int32_t b);
    // Nearest 32-bit integer, an exact half to the even neighbour; fails when
    // it does not fit.
    static int32_t Round(double v);
    // a / b in double; a zero divisor fails.
    static double Quotient(double a, double b);
    // The half count of a path: L / 2 + 0.1 rounded (L / 2 rounded up).
    static int32_t HalfCount(int32_t lamps);

    [[noreturn]] static void Fail(const char* what);

private:
    int32_t first_;
    int32_t last_;
};
