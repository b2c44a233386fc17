#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/World.h"
#include "engine/render/Bounds2.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Renderer;
class RenderPass;

/// Draws the world once per frame in the Render phase: it picks the device when it starts (the SDL
/// backend when the world's Display has a window, the null backend otherwise), keeps every live
/// renderer in draw order (re-sorted incrementally: a frame where nothing changed layer, order or
/// depth sorts in one pass), reports visibility changes against the gameplay camera, then draws
/// each camera (culling by bounds and layer mask) and the render passes, and presents. A steady
/// frame allocates nothing. One per world (a world service).
class RenderSystem final : public WorldService, public FrameSystem, public DisplayEventSink {
 public:
  static RenderSystem& Current() { return World::Current().Service<RenderSystem>(); }

  RenderSystem();
  ~RenderSystem() override;

  RenderDevice& device() { return *device_; }
  /// Replaces the device (tests, tools). Textures load again on the new one when next drawn.
  void UseDevice(std::unique_ptr<RenderDevice> device);
  /// Moves on whenever the device changes, so holders of device textures know to make them again.
  std::uint32_t deviceGeneration() const { return deviceGeneration_; }
  TextureCache& textures() { return textures_; }

  Camera* mainCamera() const;
  /// Live cameras in draw (depth) order as of the last frame.
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void AddPass(RenderPass& pass);
  void RemovePass(RenderPass& pass);

  /// Saves the next rendered frame as a PNG (before it is presented). The result is in
  /// screenshotSaved() after that frame; headless runs have no pixels and report false.
  void RequestScreenshot(std::filesystem::path path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  bool screenshotSaved() const { return screenshotSaved_; }

  struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t textureSwitches = 0;
    std::uint32_t renderers = 0;  // live renderers
    std::uint32_t drawn = 0;      // renderer draws over all cameras
  };
  const FrameStats& lastFrame() const { return stats_; }

  /// One full frame: sort, visibility, draw, present, visibility callbacks. The Render phase calls
  /// it; benchmarks may call it directly.
  void RenderFrame();
  void OnFrame(FramePhase phase) override;
  void OnDisplayEvent(const SDL_Event&) override {}
  void OnWindowClosing() override;

  // Registration, called by renderers and cameras as they go live and dormant.
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);

 private:
  struct Entry {
    Renderer* renderer;  // nullptr once unregistered (compacted next frame)
    int rank;
    int order;
    float z;
    TextureHandle texture;
    std::uint64_t sequence;
    std::uint32_t layerBit;
    Bounds2 bounds;
  };
  static bool DrawsBefore(const Entry& a, const Entry& b);
  void EnsureDevice();
  void Install(std::unique_ptr<RenderDevice> device, bool onWindow);
  void SortCameras();
  void PrepareAndSort();
  void UpdateVisibility();
  void DrawCameras();
  void SaveScreenshot();
  void DispatchVisibility();
  TextureId White();

  World& world_;
  Display& display_;  // made before this system, so it outlives it
  std::unique_ptr<RenderDevice> device_;
  bool deviceOnWindow_ = false;
  bool deviceInstalled_ = false;  // UseDevice from outside: keep it whatever the display does
  bool windowFailed_ = false;
  std::uint32_t deviceGeneration_ = 1;
  TextureCache textures_;
  TextureId white_ = 0;
  std::vector<Entry> entries_;
  std::uint64_t nextSequence_ = 0;
  std::size_t deadEntries_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<RenderPass*> passes_;
  std::vector<std::pair<Ref<Renderer>, bool>> visibilityChanges_;
  std::filesystem::path screenshotPath_;
  bool screenshotSaved_ = false;
  std::vector<std::uint8_t> pixels_;
  FrameStats stats_;
};

}  // namespace engine
