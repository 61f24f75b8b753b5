// wg_soundgen: renders every synth parameter file of a folder to a WAV, and writes the
// level sound bank (clip names in index order) beside them.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "effect.hpp"
#include "music.hpp"
#include "params.hpp"
#include "rng.hpp"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// One output clip. `source` starts as the parameter file and becomes the WAV when a recording is
// found; `desc` stays in use either way, because the clip's name and bank index come from it.
struct Job {
    fs::path source;
    bool recording = false;  // a real WAV dropped in beside the parameters wins
    SoundDesc desc;
};

// Works in two passes: parameter files create the jobs, then recordings attach to them by file
// stem. `only` filters at the very end, so a broken parameter file stops the run even when its
// clip was not asked for.
std::vector<Job> Collect(const fs::path& in, const std::set<std::string>& only) {
    std::map<std::string, Job> jobs;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(in)) files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the same bad file the first one
    // reported on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (f.extension() == ".json") {
            Job j{f, false, LoadSound(f)};
            jobs.emplace(j.desc.name, std::move(j));
        }
    }
    for (const auto& f : files) {
        if (f.extension() != ".wav") continue;
        auto it = jobs.find(f.stem().string());
        if (it == jobs.end()) throw ParamError(f.filename().string() + ": no parameter file gives its bank place");
        it->second.source = f;
        it->second.recording = true;
    }
    std::vector<Job> out;
    for (auto& [name, j] : jobs) {
        if (only.empty() || only.count(name)) out.push_back(std::move(j));
    }
    // Songs take by far the longest; start them first so the short clips fill the gaps.
    std::stable_partition(out.begin(), out.end(), [](const Job& j) { return j.desc.music; });
    return out;
}

// Index order, no gaps, no duplicates: the game addresses clips by position.
std::vector<std::string> BankOrder(const std::vector<Job>& jobs) {
    std::map<int, std::string> byIndex;
    for (const auto& j : jobs) {
        // A negative index marks a clip that is rendered but has no place in the bank.
        if (j.desc.bankIndex < 0) continue;
        auto [it, fresh] = byIndex.emplace(j.desc.bankIndex, j.desc.name);
        if (!fresh) {
            throw ParamError("bank index " + std::to_string(j.desc.bankIndex) + " used by both " + it->second +
                             " and " + j.desc.name);
        }
    }
    std::vector<std::string> clips;
    for (const auto& [index, name] : byIndex) {
        // The map runs in ascending order, so the index must equal the number of clips gathered so
        // far. With 0, 1 and 3, the third entry meets a count of 2 and index 2 is reported
        // missing.
        if (index != int(clips.size())) throw ParamError("bank index " + std::to_string(clips.size()) + " is missing");
        clips.push_back(name);
    }
    return clips;
}

void Produce(const Job& j, const fs::path& out) {
    const fs::path target = out / (j.desc.name + ".wav");
    if (j.recording) {
        fs::copy_file(j.source, target, fs::copy_options::overwrite_existing);
        return;
    }
    Audio a = j.desc.music ? RenderMusic(j.desc.song, HashName(j.desc.name)) : RenderEffect(j.desc.effect);
    WriteWav(target, a);
}

// Workers pull jobs from a shared counter, so a long song holds up one thread while the others
// carry on. A failed job does not stop the rest; the first failure is thrown once the pool has
// finished.
void RunAll(const std::vector<Job>& jobs, const fs::path& out, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::mutex errorLock;
    std::string firstError;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                Produce(jobs[i], out);
            } catch (const std::exception& e) {
                // An exception leaving a thread function would terminate the program, so it is
                // kept as text for the calling thread.
                std::lock_guard lock(errorLock);
                if (firstError.empty()) firstError = jobs[i].desc.name + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // The joins above have ended the workers, so this read needs no lock.
    if (!firstError.empty()) throw std::runtime_error(firstError);
}

// Clips renamed or removed from the parameters must not linger in the output.
void RemoveStale(const std::vector<Job>& jobs, const fs::path& out) {
    std::set<std::string> keep;
    for (const auto& j : jobs) keep.insert(j.desc.name + ".wav");
    for (const auto& e : fs::directory_iterator(out)) {
        if (e.path().extension() == ".wav" && !keep.count(e.path().filename().string())) fs::remove(e.path());
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's synthesized sound clips and music"};
    fs::path in, out;
    std::vector<std::string> only;
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--in", in, "folder of parameter files (*.json)")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "folder for the WAVs and bank.json")->required();
    app.add_option("--only", only, "render just these clips (no bank, no cleanup)");
    app.add_option("--jobs", threads, "worker threads")->check(CLI::Range(1u, 256u));
    CLI11_PARSE(app, argc, argv);

    const auto begin = std::chrono::steady_clock::now();
    try {
        fs::create_directories(out);
        std::set<std::string> wanted(only.begin(), only.end());
        auto jobs = Collect(in, wanted);
        // The set has dropped repeated names and Collect returns one job per match, so a smaller
        // count means a name matched nothing.
        if (!wanted.empty() && jobs.size() != wanted.size()) throw ParamError("--only names a clip that does not exist");
        std::vector<std::string> bank;
        // Checked before rendering, so a gap or duplicate index shows up without waiting for the
        // songs.
        if (wanted.empty()) bank = BankOrder(jobs);
        RunAll(jobs, out, std::min<unsigned>(threads, unsigned(jobs.size())));
        if (wanted.empty()) {
            // Runs after RunAll has succeeded, and for full runs only: with `--only`, the job list
            // is partial and the other clips would be deleted as stale.
            RemoveStale(jobs, out);
            WriteBank(out / "bank.json", bank);
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("wg_soundgen: %zu clips (%zu in the bank) in %.2f s\n", jobs.size(), bank.size(), secs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wg_soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
