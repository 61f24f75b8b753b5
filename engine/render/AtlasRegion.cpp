/*
 * Wraps the frame's own image, whole from its top-left corner, in a region carrying the frame's
 * opaque flag.
 */
#include "engine/render/AtlasRegion.h"

#include <SDL.h>

#include "engine/render/Atlas.h"

namespace wg {

ImageRegion FrameRegion(const Atlas& atlas, const AtlasFrame& frame) {
  const FrameImage& img = atlas.Image(frame);
  if (!img.surface) return {};
  return {img.surface, img.id, 0, 0, img.surface->w, img.surface->h, frame.opaque};
}

}  // namespace wg
