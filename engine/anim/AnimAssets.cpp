/*
 * Teaches the asset system to turn a .json file into shared SkeletonData and makes the four
 * skeleton components known to the template registry.
 */
#include "engine/anim/AnimAssets.h"

#include <mutex>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonGraphicRenderer.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimAssets() {
  static std::once_flag once;
  // call_once also makes a second thread wait until the first has finished registering.
  std::call_once(once, [] {
    AssetLoaders::Register<SkeletonData>(
        "skeleton data", "", [](AssetLoadContext& context) -> std::shared_ptr<const SkeletonData> {
          const std::filesystem::path file = context.FindFile(context.path(), {".json"});
          std::string text;
          // A file that is not found or not readable gives null without calling Fail here; a parse
          // error is reported with the file and the parser's message.
          if (file.empty() || !context.ReadFile(file, text)) return nullptr;
          std::string error;
          auto data = SkeletonData::Parse(text, error);
          if (!data) context.Fail("Skeleton data '" + file.string() + "': " + error);
          return data;
        });
    ComponentRegistry::Register<SkeletonAnimation>();
    ComponentRegistry::Register<SkeletonGraphic>();
    ComponentRegistry::Register<SkeletonRenderer>();
    ComponentRegistry::Register<SkeletonGraphicRenderer>();
  });
}

}  // namespace engine
