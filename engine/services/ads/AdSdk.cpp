// Names of the ad SDK's enumerations as the SDK itself prints them.
#include "engine/services/ads/AdSdk.h"

namespace engine::ads {

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "UNKNOWN";
    case ConsentStatus::NotRequired: return "NOT_REQUIRED";
    case ConsentStatus::Required: return "REQUIRED";
    case ConsentStatus::Obtained: return "OBTAINED";
  }
  return "UNKNOWN";
}

}  // namespace engine::ads
