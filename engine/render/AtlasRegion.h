#pragma once
// An atlas frame as the painter draws it: the frame's own pixels, cut from its sheet on
// first use, so that a drawn frame never needs its whole sheet in memory again.
#include "engine/render/Painter.h"

namespace wg {

class Atlas;
struct AtlasFrame;

// No surface when the sheet cannot be read or the frame is empty.
ImageRegion FrameRegion(const Atlas& atlas, const AtlasFrame& frame);

}  // namespace wg
