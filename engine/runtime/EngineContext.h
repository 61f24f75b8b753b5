#pragma once
// Everything the engine keeps for a whole run, in one object: the running scene and one
// state per module (time, input, display, caches...), each made on first use. The app
// holds one for its run and every test gets a fresh one; the static calls of the engine
// (Time::DeltaTime(), Input::GetKey()...) read the current context.
#include <cstddef>
#include <memory>
#include <vector>

namespace wg {

class Scene;

class EngineContext {
 public:
  // Becomes the current context until it goes; contexts nest, last made first gone.
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The innermost live context; the process keeps one for code that made none.
  static EngineContext& Current();

  // This context's state of type T, value-initialised on first use. States go in the
  // reverse order they were made, while this context is still the current one.
  template <class T>
  T& Get();

  // The running scene: the most recently made one of this context that still exists.
  Scene* RunningScene() const { return scene_; }
  void SetRunningScene(Scene* s) { scene_ = s; }

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <class T>
  struct Part : PartBase {
    T value{};
  };

  static size_t NextId();
  template <class T>
  static size_t Id() {
    static const size_t id = NextId();
    return id;
  }

  std::vector<std::unique_ptr<PartBase>> parts_;  // by type id
  std::vector<size_t> made_;                      // type ids in the order they were made
  Scene* scene_ = nullptr;
  EngineContext* previous_ = nullptr;
};

template <class T>
T& EngineContext::Get() {
  const size_t id = Id<T>();
  if (id < parts_.size() && parts_[id]) return static_cast<Part<T>&>(*parts_[id]).value;
  auto made = std::make_unique<Part<T>>();  // may itself reach other states
  if (id >= parts_.size()) parts_.resize(id + 1);
  parts_[id] = std::move(made);
  made_.push_back(id);
  return static_cast<Part<T>&>(*parts_[id]).value;
}

}  // namespace wg
