// Streams of rows and what every back end shares in keeping track of them.
#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/ado/backend.h"

namespace ado {

// ---- RowStream ----

RowStream::RowStream(Backend* owner, std::vector<ColumnInfo> columns, long maxRows)
    : columns_(std::move(columns)), owner_(owner), limit_(maxRows > 0 ? maxRows : 0) {
    // Registered by address, so the owner can later hold or detach a stream that somebody else
    // keeps and reads.
    if (owner_) owner_->streams_.push_back(this);
}

// A derived stream lets its statement go in its own destructor.
RowStream::~RowStream() { Detach(); }

// Takes the stream off its owner's list and forgets the owner, so a second call does nothing. The
// loops in ~Backend and HoldStreams come to an end because this shortens the list.
void RowStream::Detach() noexcept {
    if (!owner_) return;
    auto& list = owner_->streams_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    owner_ = nullptr;
}

// The column must index both the row and columns_, since SeeComputed uses it on both without a
// range check.
void RowStream::MarkComputed(size_t column) { computed_.emplace_back(column, ComputedColumn{}); }

void RowStream::SeeComputed(std::vector<Value>& row) {
    for (auto& [i, c] : computed_)
        if (c.See(row[i])) c.Describe(columns_[i]);
}

// Off the connection's list first: what Finish runs may hold the streams open.
void RowStream::End() {
    ended_ = true;
    Detach();
    try {
        Finish();
    } catch (...) {
        // Release runs whether Finish returns or throws, and the exception still reaches the
        // caller of Next.
        Release();
        throw;
    }
    Release();
}

// Rows come from held_ once Hold has run, otherwise straight from Fetch. A failure met while
// holding is thrown once, after the last held row, as if the stream were still being read; later
// calls answer false.
bool RowStream::Next(std::vector<Value>& row) {
    row.resize(columns_.size());
    if (holding_) {
        if (nextHeld_ < held_.size()) {
            auto held = held_[nextHeld_++];
            for (size_t i = 0; i < row.size(); ++i) row[i] = std::move(held[i]);
            return true;
        }
        if (failure_) {
            BackendError e = std::move(*failure_);
            failure_.reset();
            throw e;
        }
        return false;
    }
    if (ended_) return false;
    // With limit_ 2 the third call ends the stream here, without another Fetch.
    if (limit_ > 0 && read_ >= limit_) {
        End();
        return false;
    }
    bool more = false;
    try {
        more = Fetch(row);
    } catch (const BackendError&) {
        ended_ = true;
        Release();
        Detach();
        throw;
    }
    if (!more) {
        End();
        return false;
    }
    ++read_;
    SeeComputed(row);
    return true;
}

// Reads what is left into held_, so the statement can be released while the caller goes on
// reading. Detaching first keeps HoldStreams from picking this stream again if Finish makes the
// owner hold its streams. A BackendError stays in failure_ for Next or TakeFollowing to throw.
void RowStream::Hold() {
    Detach();
    if (ended_ || holding_) return;
    holding_ = true;
    held_.SetWidth(columns_.size());
    std::vector<Value> row(columns_.size());
    try {
        while (limit_ == 0 || read_ < limit_) {
            if (!Fetch(row)) break;
            ++read_;
            SeeComputed(row);
            held_.push_back(std::move(row));
            // push_back moved the values out, so Fetch gets a row of Empty values again.
            row.assign(columns_.size(), Value());
        }
        Finish();
    } catch (const BackendError& e) {
        failure_.emplace(e);
    }
    ended_ = true;
    Release();
}

// Reads the rest of this set first; a failure met on the way is thrown here and then no longer by
// Next.
std::deque<ResultSet> RowStream::TakeFollowing() {
    Hold();
    if (failure_) {
        BackendError e = std::move(*failure_);
        failure_.reset();
        throw e;
    }
    return std::move(following_);
}

namespace {

// Rows already in memory.
class RowsInMemory final : public RowStream {
public:
    RowsInMemory(ResultSet set, std::deque<ResultSet> following)
        : RowStream(nullptr, std::move(set.columns), 0), rows_(std::move(set.rows)) {
        following_ = std::move(following);
    }

private:
    bool Fetch(std::vector<Value>& row) override {
        if (next_ >= rows_.size()) return false;
        auto r = rows_[next_++];
        for (size_t i = 0; i < row.size(); ++i) row[i] = std::move(r[i]);
        return true;
    }

    RowTable rows_;
    size_t next_ = 0;
};

// The connections of every thread, for the streams a change through another
// connection to the same file holds first.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::vector<Backend*>& Registry() {
    static std::vector<Backend*> all;
    return all;
}

}  // namespace

std::unique_ptr<RowStream> StreamOfRows(ResultSet set, std::deque<ResultSet> following) {
    return std::make_unique<RowsInMemory>(std::move(set), std::move(following));
}

// ---- Backend ----

Backend::Backend() : thread_(std::this_thread::get_id()) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back(this);
}

Backend::~Backend() {
    // A back end's own destructor holds its streams while its handles live;
    // any left only lose their link to it.
    while (!streams_.empty()) streams_.back()->Detach();
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::unique_ptr<RowStream> Backend::OpenStream(const std::string& tsql) {
    ExecResult r = Execute(tsql, true);
    // A batch without result sets gives a null stream, which the caller must test for.
    if (r.sets.empty()) return nullptr;
    ResultSet first = std::move(r.sets.front());
    std::deque<ResultSet> rest;
    for (size_t i = 1; i < r.sets.size(); ++i) rest.push_back(std::move(r.sets[i]));
    return StreamOfRows(std::move(first), std::move(rest));
}

void Backend::HoldStreams() {
    // Each Hold takes its stream off the list.
    while (!streams_.empty()) streams_.back()->Hold();
}

void Backend::HoldStreamsOnDatabase() {
    HoldStreams();
    if (sharedFile_.empty()) return;
    std::vector<Backend*> others;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        // thread_ is compared first, so the streams of a connection made on another thread are not
        // looked at. The matches are copied out and the lock dropped before they are held, as
        // reading them may take long.
        for (Backend* b : Registry())
            if (b != this && b->thread_ == thread_ && b->sharedFile_ == sharedFile_ && !b->streams_.empty())
                others.push_back(b);
    }
    for (Backend* b : others) b->HoldStreams();
}

}  // namespace ado
