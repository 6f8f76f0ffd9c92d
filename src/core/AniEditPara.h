#pragma once
// The effect parameters of one channel of a segment.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/RecordCodec.h"

struct AniEditPara {
    int32_t AniType = 0;         // effect type code (AniTypeNames)
    int32_t GradientType = 0;    // 0..3 (GradientTypeNames); -1 marks flow-strip settings
    int32_t GradientLevels = 0;  // 渐变级数
    int32_t LoopStart = 0;       // 循环起点
    int32_t LoopWidth = 0;       // 循环宽度
    int32_t LoopCount = 0;       // 循环数量
    int32_t LoopSpacing = 0;     // 循环间距
    int32_t StackCount = 0;      // 堆积数量 (the stacking colour for stacking effects)
    int32_t OnPeriod = 0;        // 点亮周期
    int32_t OffPeriod = 0;       // 熄灭周期
    int32_t ParaZhen = 0;        // frames the generator produced for this channel
    int16_t ShowLines = 0;       // flow strips: draw the strip's lines
    int16_t ParaFlag2 = 0;       // carried only
    bool operator==(const AniEditPara&) const = default;
};

// In memory the record has exactly its file layout (eleven 32-bit values,
// two 16-bit values, no gap), so it is copied as one block.
static_assert(std::is_trivially_copyable_v<AniEditPara>);
static_assert(sizeof(AniEditPara) == 48);
static_assert(offsetof(AniEditPara, ShowLines) == 44 && offsetof(AniEditPara, ParaFlag2) == 46);

template <> struct RecordSize<AniEditPara> { static constexpr size_t min = 48; };

inline void WriteField(RecordWriter& w, const AniEditPara& p) { w.Bytes(&p, sizeof p); }
inline void ReadField(RecordReader& r, AniEditPara& p) { r.Bytes(&p, sizeof p); }
