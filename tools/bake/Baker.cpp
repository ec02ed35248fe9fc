/*
 * Runs steps one after another over the sources of a content folder, performs the jobs they queue
 * on several threads, and installs the resulting files only if no error was reported. A step sees
 * the Baker as its Context: Job only queues, while Wait, which Products and Notes call first,
 * performs what is queued, taking results from the cache where it can. Tasks stay in the order
 * they were queued, so results come in the same order however the threads ran.
 */
#include "bake/Baker.h"

#include "bake/Cache.h"
#include "bake/Install.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace Bake {

namespace {

// Counts the mistakes reported by this thread, so that a job which reported one is not cached.
thread_local int mistakesOnThisThread = 0;

struct Task {
    const Step* step = nullptr;
    std::string key;
    std::function<void(Output&)> make; // none for a step's direct output
    Output output;
};

class Baker final : public Context {
public:
    explicit Baker(const Options& options) : options(options), cache(options.cache) {}

    void ScanSources() {
        namespace fs = std::filesystem;
        if (!Files::FolderExists(options.content)) return Report({}, "there is no such folder");
        // A name that starts with a dot is skipped, and such a folder is not entered. The walk's
        // own order does not matter, since the sources are kept sorted by path.
        for (auto entry = fs::recursive_directory_iterator(options.content); entry != end(entry); ++entry) {
            if (entry->path().filename().string().starts_with('.'))
                entry.disable_recursion_pending();
            else if (entry->is_regular_file())
                AddSource(entry->path().lexically_relative(options.content));
        }
    }

    // Opens a task for the step's direct output, then lets the step queue its jobs behind it. The
    // step must outlive the Baker's work, because its tasks point to it.
    void RunStep(const Step& next) {
        step = &next;
        const size_t firstTask = tasks.size();
        direct = &tasks.emplace_back(Task{step, "", nullptr, {}}).output;
        // The jobs of a step that gave up may point into its dead locals.
        if (!Attempt(next, [&] { next.run(*this); }))
            for (size_t i = firstTask; i < tasks.size(); ++i) tasks[i].make = nullptr;
    }

    Summary Finish() {
        // The jobs still queued run here, before the decision to install. A failed installation is
        // reported under the last step's name.
        if (Wait()) Attempt(*step, [&] { summary.filesWritten = Install(Products(Product::Type::File), options.out); });
        for (std::vector<std::string>* lines : {&summary.errors, &summary.warnings}) {
            std::ranges::sort(*lines);
            lines->erase(std::ranges::unique(*lines).begin(), lines->end());
        }
        return summary;
    }

    // A pattern without a slash is matched against the file name alone, so "*.catalogue" finds
    // files in any folder; one with a slash is matched against the whole path.
    std::vector<const Source*> Sources(std::string_view pattern) const override {
        const bool byName = pattern.find('/') == std::string_view::npos;
        std::vector<const Source*> found;
        for (const auto& [path, source] : sources)
            if (Matches(pattern, std::string_view(path).substr(byName ? path.rfind('/') + 1 : 0)))
                found.push_back(&source);
        return found;
    }

    const Source* Find(std::string_view path) const override {
        const auto found = sources.find(path);
        return found == sources.end() ? nullptr : &found->second;
    }

    const std::string& ContentFolder() const override { return options.content; }

    std::string ScratchFolder() const override {
        Files::CreateFolder(cache.ScratchFolder());
        return cache.ScratchFolder();
    }

    // The step's name and version are part of the key, so equal keys of two steps stay apart and a
    // new version leaves the old results unused.
    void Job(const Key& key, std::function<void(Output&)> make) override {
        tasks.push_back({step, Sha256(Key(step->name, step->version, key.Material()).Material()), std::move(make), {}});
    }

    Output& Direct() override { return *direct; }

    void Report(const Place& where, const std::string& message) override {
        ++mistakesOnThisThread;
        const std::scoped_lock lock(mutex);
        summary.errors.push_back(Describe(where, "error", message));
    }

    // Returns false if anything has been reported since the bake began, not just by the jobs
    // performed now. Jobs must not queue further jobs, since the threads read the tasks without a
    // lock.
    bool Wait() override {
        std::atomic<size_t> next = std::exchange(finishedTasks, tasks.size());
        const auto work = [&] {
            for (size_t index = next++; index < tasks.size(); index = next++) Perform(tasks[index]);
        };
        {
            std::vector<std::jthread> workers;
            // The calling thread works too: 4 jobs start at most 3 threads, and 1 job starts none.
            // The block's end joins them, so every result is complete after it.
            for (int i = 1; i < options.jobs && next < tasks.size(); ++i) workers.emplace_back(work);
            work();
        }
        return summary.errors.empty();
    }

    std::vector<const Product*> Notes(std::string_view topic) override {
        std::vector<const Product*> notes = Products(Product::Type::Note);
        std::erase_if(notes, [&](const Product* note) { return note->detail != topic; });
        return notes;
    }

    // The pointers stay valid while more tasks and products are added, because both are held in
    // deques that only grow at the end.
    std::vector<const Product*> Products(Product::Type type) override {
        Wait();
        std::vector<const Product*> found;
        for (const Task& task : tasks)
            for (const Product& product : task.output.products)
                if (product.type == type) found.push_back(&product);
        return found;
    }

    void CollectDirectWarnings() {
        for (const Task& task : tasks)
            if (task.key.empty() && options.verbose) CollectWarnings(task.output);
    }

private:
    void AddSource(const std::string& path) {
        std::optional<std::string> text = Files::Read(options.content + "/" + path);
        if (!text) return Report({path}, "cannot read this file");
        const std::string hash = Sha256(*text);
        sources[path] = {path, std::move(*text), hash};
    }

    // Taking the function out of the task frees what it captured and keeps it from running twice.
    // Direct outputs have none and end here.
    void Perform(Task& task) {
        const std::function<void(Output&)> make = std::exchange(task.make, nullptr);
        if (!make) return;
        // A fresh step skips only the lookup; its new result is still stored.
        const bool fresh = std::ranges::count(options.freshSteps, task.step->name) > 0;
        auto cached = fresh ? std::nullopt : cache.Find(task.key);
        if (cached) {
            task.output.products = std::move(*cached);
        } else {
            // The thread's counter is never reset, so only its change tells whether this job
            // reported a mistake. A job that throws never reaches the store.
            const int mistakesBefore = mistakesOnThisThread;
            Attempt(*task.step, [&] {
                make(task.output);
                if (mistakesOnThisThread == mistakesBefore) cache.Store(task.key, task.output.products);
            });
        }
        // CollectWarnings relies on this lock and takes none itself. Report takes the same mutex,
        // so it must not be called from here on.
        const std::scoped_lock lock(mutex);
        ++(cached ? summary.jobsCached : summary.jobsRun);
        if (!cached || options.verbose) CollectWarnings(task.output);
    }

    void CollectWarnings(const Output& output) {
        for (const Product& product : output.products)
            if (product.type == Product::Type::Warning)
                summary.warnings.push_back(Describe(product.where, "warning", product.detail));
    }

    // Turns an exception into a reported error, so that one failing job or step does not stop the
    // others.
    bool Attempt(const Step& owner, const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (const Error& error) {
            Report(error.where, error.what());
        } catch (const std::exception& error) {
            Report({}, fmt::format("{}: {}", owner.name, error.what()));
        }
        return false;
    }

    // Gives "content/a.txt:3: error: what"; the line is left out when it is 0, and the file when
    // it is empty.
    std::string Describe(const Place& where, std::string_view severity, std::string_view message) const {
        return fmt::format("{}{}{}{}: {}: {}", options.content, where.file.empty() ? "" : "/", where.file,
                           where.line > 0 ? fmt::format(":{}", where.line) : "", severity, message);
    }

    const Options& options;
    const Cache cache;
    std::map<std::string, Source, std::less<>> sources;
    std::deque<Task> tasks;
    size_t finishedTasks = 0;
    const Step* step = nullptr;
    Output* direct = nullptr;
    std::mutex mutex; // guards the summary
    Summary summary;
};

} // namespace

bool Matches(std::string_view pattern, std::string_view text) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == text;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    const std::string_view rest = pattern.substr(star + 1);
    // The last star leaves only an ending to compare. It is sought after the prefix, so the two
    // cannot overlap: "ab*ba" does not match "aba".
    if (rest.find('*') == std::string_view::npos) return text.substr(star).ends_with(rest);
    // With more stars to come, each possible length of this one is tried, from nothing to the
    // whole remaining text.
    for (size_t skipped = star; skipped <= text.size(); ++skipped)
        if (Matches(rest, text.substr(skipped))) return true;
    return false;
}

Summary Run(const Options& options, std::vector<Step> steps) {
    std::ranges::sort(steps, {}, [](const Step& step) { return std::tie(step.order, step.name); });
    // Added after the sort, so the catalogue runs last and sees the products of all other steps.
    // It is also added before any step runs, as a growing vector would move the steps that tasks
    // point to.
    steps.push_back({"catalogue", 1, Order::Index, BakeCatalogue});

    Baker baker(options);
    baker.ScanSources();
    for (const Step& step : steps) baker.RunStep(step);
    baker.CollectDirectWarnings();
    return baker.Finish();
}

} // namespace Bake
