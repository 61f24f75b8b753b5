// wg_artgen: draws every sprite atlas of the game from the descriptions in
// assets/art. Usage: wg_artgen ART_DIR OUT_DIR [--only TEXT] [--stamp FILE] [-j N]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "generators.hpp"

namespace {

using artgen::ArtData;
using artgen::Atlas;

// One unit of drawing work. The name is what --only matches, what an artist sheet is looked up by
// and what the log shows; make may run on any worker thread, so it must not depend on other jobs
// having run.
struct Job {
  std::string name;
  std::function<Atlas(std::string*)> make;  // empty atlas name on failure
};

// Empty strings switch their feature off, and threads at 0 means one per usable core. The tag
// serves both the previews and the montage, while index picks the montage frame.
struct Options {
  std::string art_dir, out_dir, only, stamp, preview, tag, montage;
  int index = 0;
  bool verbose = false;
  int zoom = 2, columns = 8;
  unsigned threads = 0;
};

// A flag without its value, or an unknown one, falls through to the positional list and spoils its
// count: "art out --only" yields three positionals, so the result is false and main prints the
// usage text.
bool ParseArgs(int argc, char** argv, Options* o) {
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--only" && i + 1 < argc) o->only = argv[++i];
    else if (a == "--stamp" && i + 1 < argc) o->stamp = argv[++i];
    else if (a == "--preview" && i + 1 < argc) o->preview = argv[++i];
    else if (a == "--montage" && i + 1 < argc) o->montage = argv[++i];
    else if (a == "--index" && i + 1 < argc) o->index = std::atoi(argv[++i]);
    else if (a == "-v") o->verbose = true;
    else if (a == "--tag" && i + 1 < argc) o->tag = argv[++i];
    else if (a == "--zoom" && i + 1 < argc) o->zoom = std::atoi(argv[++i]);
    else if (a == "--columns" && i + 1 < argc) o->columns = std::atoi(argv[++i]);
    else if (a == "-j" && i + 1 < argc) o->threads = static_cast<unsigned>(std::atoi(argv[++i]));
    else pos.push_back(a);
  }
  if (pos.size() != 2) return false;
  o->art_dir = pos[0], o->out_dir = pos[1];
  return true;
}

// Cores this process may run on (taskset and containers restrict them).
unsigned UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the pool
  // from being empty, which would leave all jobs undone.
  return std::max(1u, std::thread::hardware_concurrency());
}

// The closure keeps references to data and the bare section pointer, so both must outlive the job;
// the callers pass string literals for section. The name strings are copied.
Job CharacterJob(const ArtData& data, const char* section, const std::string& prefix,
                 const std::string& name) {
  std::string atlas = prefix + name;
  return {atlas, [&data, section, atlas, name](std::string* err) {
            artgen::Character c;
            // The empty atlas name tells the worker not to write or preview anything; the reason
            // travels in err.
            if (!data.BuildCharacter(section, name, &c, err)) return Atlas("");
            if (name == "bird") return artgen::BirdAtlas(c);
            return artgen::CharacterAtlas(atlas, c);
          }};
}

// A hand-made sheet in ART_DIR/sheets with the same name replaces the drawn one.
bool CopyArtistSheet(const Options& o, const std::string& name, std::string* err) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(o.art_dir) / "sheets";
  fs::path png = dir / (name + ".png"), json = dir / (name + ".json");
  // Both halves of the pair must exist. A lone png or json is ignored and the atlas is drawn as
  // usual.
  if (!fs::exists(png) || !fs::exists(json)) return false;
  std::error_code ec;
  for (const fs::path& p : {png, json})
    fs::copy_file(p, fs::path(o.out_dir) / p.filename(), fs::copy_options::overwrite_existing, ec);
  if (ec) *err = ec.message();
  // True means a sheet pair was found, even if err is set, so the worker does not draw over the
  // artist's sheet after a copy error.
  return true;
}

// Only queues closures; no drawing happens here. The order matters for the montage, whose frames
// follow the job order.
std::vector<Job> MakeJobs(const ArtData& data) {
  std::vector<Job> jobs;
  for (const std::string& h : data.Heroes()) {
    jobs.push_back(CharacterJob(data, "heroes", "hero_", h));
    // The hero is built a second time just for its resolved palette, which keeps this job
    // independent of the sprite job that may be running at the same moment.
    jobs.push_back({"aura_" + h, [&data, h](std::string* err) {
                      artgen::Character c;
                      if (!data.BuildCharacter("heroes", h, &c, err)) return Atlas("");
                      return artgen::AuraAtlas("aura_" + h, c.palette);
                    }});
  }
  for (const std::string& e : data.Enemies()) jobs.push_back(CharacterJob(data, "enemies", "enemy_", e));
  for (const std::string& f : data.Flyers()) jobs.push_back(CharacterJob(data, "flyers", "", f));
  jobs.push_back({"tiles", [&data](std::string*) { return artgen::TilesAtlas(data); }});
  for (const char* theme : {"grass", "temple", "lava"}) {
    for (int layer = 0; layer < 3; ++layer) {
      std::string n = std::string("bg_") + theme + "_" + std::to_string(layer);
      // Captured by value, because the closure runs long after the loop has moved on. The nine
      // names run from bg_grass_0 to bg_lava_2.
      std::string t = theme;
      jobs.push_back({n, [&data, t, layer](std::string*) { return artgen::BackgroundAtlas(data, t, layer); }});
    }
  }
  jobs.push_back({"ui", [&data](std::string*) { return artgen::UiAtlas(data); }});
  jobs.push_back({"effects", [&data](std::string*) { return artgen::EffectsAtlas(data); }});
  jobs.push_back({"fx_specials", [&data](std::string*) { return artgen::HeroSpecialsAtlas(data); }});
  jobs.push_back({"effects_enemy", [&data](std::string*) { return artgen::EnemySkillsAtlas(data); }});
  jobs.push_back({"screens", [](std::string*) { return artgen::ScreensAtlas(); }});
  jobs.push_back({"world", [](std::string*) { return artgen::WorldAtlas(); }});
  jobs.push_back({"menus", [&data](std::string*) { return artgen::MenusAtlas(data); }});
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, &opt)) {
    std::fprintf(stderr, "usage: wg_artgen ART_DIR OUT_DIR [--only TEXT] [--stamp FILE] [-j N]\n"
                 "       [--preview DIR [--zoom K] [--columns N]]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  ArtData data;
  std::string err;
  if (!data.Load(opt.art_dir, &err)) {
    std::fprintf(stderr, "wg_artgen: %s\n", err.c_str());
    return 1;
  }
  std::filesystem::create_directories(opt.out_dir);
  if (!opt.preview.empty()) std::filesystem::create_directories(opt.preview);
  std::vector<Job> jobs = MakeJobs(data);
  // A plain substring test: "effects" keeps both effects and effects_enemy, and "bg_" keeps all
  // nine backgrounds.
  if (!opt.only.empty())
    std::erase_if(jobs, [&](const Job& j) { return j.name.find(opt.only) == std::string::npos; });
  // One slot per job, sized before the threads start. Each worker writes only to the slot of the
  // job it holds, so no lock is needed and the montage order does not depend on which job ends
  // first.
  std::vector<artgen::Atlas> picked(jobs.size(), artgen::Atlas(""));
  std::atomic<size_t> next{0};
  std::atomic<int> failed{0};
  std::mutex log;
  // All workers call into the same data at once, so the const methods of ArtData must not change
  // shared state without their own locking.
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker; a worker stops when it draws an
    // index past the end.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      std::string e;
      auto start = std::chrono::steady_clock::now();
      if (CopyArtistSheet(opt, jobs[i].name, &e)) {
        if (!e.empty()) std::fprintf(stderr, "wg_artgen: %s: %s\n", jobs[i].name.c_str(), e.c_str()), ++failed;
        // An artist sheet also skips the timing, preview and montage steps below, since there is
        // no Atlas object to read from.
        continue;
      }
      Atlas a = jobs[i].make(&e);
      auto drawn = std::chrono::steady_clock::now();
      if (e.empty() && !a.Name().empty()) a.Write(opt.out_dir, &e);
      if (opt.verbose) {
        auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::lock_guard<std::mutex> lock(log);
        std::printf("%-22s draw %7.1f ms  write %7.1f ms\n", jobs[i].name.c_str(), ms(drawn - start),
                    ms(std::chrono::steady_clock::now() - drawn));
        // Clipping is reported for names with an underscore and the two flyers; sheets such as
        // tiles, ui and menus are left out.
        if (jobs[i].name.find('_') != std::string::npos || jobs[i].name == "bird" || jobs[i].name == "dragon")
          for (const std::string& f : a.ClippedFrames()) std::printf("  clipped: %s %s\n", jobs[i].name.c_str(), f.c_str());
      }
      // The error is tested again because Write above may have set it.
      if (e.empty() && !a.Name().empty() && !opt.preview.empty())
        a.WritePreview(opt.preview + "/" + a.Name() + ".png", opt.zoom, opt.columns, opt.tag, &e);
      if (!opt.montage.empty())
        if (const artgen::Canvas* f = a.Find(opt.tag, opt.index)) picked[i].Add(opt.tag, *f, 100);
      if (!e.empty()) {
        std::lock_guard<std::mutex> lock(log);
        std::fprintf(stderr, "wg_artgen: %s: %s\n", jobs[i].name.c_str(), e.c_str());
        ++failed;
      }
    }
  };
  // With -j 3 this is 3; without -j, or with -j 0, it is the usable core count.
  unsigned n = opt.threads ? opt.threads : UsableCores();
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  // Joining must come before picked and failed are read below, as the workers write to both.
  for (std::thread& t : pool) t.join();
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("wg_artgen: %zu atlases in %.2f s on %u threads\n", jobs.size(), secs, n);
  if (!opt.montage.empty()) {
    artgen::Atlas all("montage");
    // Index 0 here, not opt.index: a slot holds at most the one frame its worker copied, or none
    // if the atlas had no match.
    for (artgen::Atlas& p : picked)
      if (const artgen::Canvas* f = p.Find(opt.tag, 0)) all.Add(opt.tag, *f, 100);
    all.WritePreview(opt.montage, opt.zoom, opt.columns, "", &err);
  }
  // The icon is not a job, so a run narrowed by --only leaves it alone.
  if (opt.only.empty() && !artgen::WriteIcon(opt.out_dir + "/icon.png", &err))
    std::fprintf(stderr, "wg_artgen: icon: %s\n", err.c_str()), ++failed;
  if (failed) return 1;
  // Reached only with no counted failure, so a failed run leaves any earlier stamp file untouched.
  if (!opt.stamp.empty()) std::ofstream(opt.stamp) << jobs.size() << " atlases\n";
  return 0;
}
