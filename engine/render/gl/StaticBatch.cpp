// A merged batch's detail levels uploaded side by side.
#include "engine/render/gl/StaticBatch.h"

#include <cstddef>

namespace engine::gl {

StaticBatch Upload(const BatchMesh& batch) {
  StaticBatch b;
  b.min = batch.min;
  b.max = batch.max;
  b.surface = batch.surface;
  for (std::size_t detail = 0; detail < b.detail.size(); ++detail) b.detail[detail] = Upload(batch.detail[detail]);
  return b;
}

void Release(StaticBatch& batch) {
  for (GpuMesh& mesh : batch.detail) Release(mesh);
}

}  // namespace engine::gl
