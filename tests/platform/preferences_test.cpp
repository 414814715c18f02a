/*
 * Tests the preference store at three levels. StoreTest runs one set of rules against the memory
 * store and the SQLite store, closing and reopening the file between writing and reading so that
 * values have to come from disk. The SQLite tests then look behind the store with a second plain
 * connection, RawDb, to see when transactions commit, what the rows look like and what a failed
 * write leaves waiting. FullDiskShim makes writes fail on demand, and a table of damaged or
 * foreign files checks that they are renamed and kept while a fresh store starts. The last test
 * covers the process-wide current store.
 */
#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ScratchDir.h"

using platform::PreferenceStore;
using testutil::ReadBytes;
using testutil::ScratchDir;
using testutil::WriteBytes;

namespace {

// A plain connection to a store file, to look at what actually reached the database.
class RawDb {
public:
    // SQLITE_OPEN_CREATE lets tests build a database from nothing as well as inspect one. SQLite
    // usually hands back a handle even when opening fails, and the destructor closes that one too.
    explicit RawDb(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one or more statements separated by semicolons. SQLite allocates the error message and
    // the caller has to free it; freeing a null one does nothing.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        sqlite3_free(message);
    }
    // First column of the first row as text ("" when there is no row).
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return result;
        }
        // A NULL column has no text and gives "", just like a missing row. The length is asked for
        // after the text, since fetching the text may convert the value, and using it keeps bytes
        // that follow a nul.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
            result.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return result;
    }
    // The leading "0" turns the empty text of a missing row into 0 and changes nothing for 51,
    // read as "051". It suits only values that are not negative: "0-5" would stop at the minus
    // sign and read as 0.
    int64_t Int(const std::string& sql) { return std::stoll("0" + Text(sql)); }

private:
    sqlite3* db_ = nullptr;
};

// Makes text that varies with position, so a missing or misplaced piece shows up in a comparison.
// Byte 0 is 'a', byte 1 is 'h', and byte 1024 is 't' because (7168 + 1) % 26 is 19.
std::string BigString(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 1024) % 26);
    return text;
}

// ---- Rules both stores follow -----------------------------------------------------------------

enum class StoreKind { Memory, Sqlite };

class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { Open(); }

    // The old store is destroyed before the new one opens, so its closing work is finished and two
    // stores never share the file. For the memory kind this starts over with an empty store.
    void Open() {
        store_.reset();
        if (GetParam() == StoreKind::Memory) {
            store_ = platform::MakeMemoryPreferences();
        } else {
            std::string error;
            store_ = platform::OpenSqlitePreferences(dir_.File("prefs.sqlite3"), &error);
            ASSERT_NE(store_, nullptr) << error;
        }
    }

    // Commits and, for the file store, closes and opens it again: what follows must come from disk.
    void CommitAndReopen() {
        // Only the file store is reopened, because a new memory store would have lost the values.
        // The memory store still goes through CommitFrame, which must not disturb them.
        store_->CommitFrame();
        if (GetParam() == StoreKind::Sqlite) Open();
    }

    // Declared before store_ and so destroyed after it: the store closes its file while the
    // directory object still exists.
    ScratchDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(StoreTest, UnwrittenKeyReadsTheDefault) {
    EXPECT_EQ(store_->GetInt("keyCoin", 17), 17);
    EXPECT_EQ(store_->GetString("keyUserData", "fallback"), "fallback");
    EXPECT_FALSE(store_->HasKey("keyCoin"));
}

TEST_P(StoreTest, WriteIsVisibleToTheNextReadAndSurvives) {
    store_->SetInt("keyCoin", 250);
    store_->SetString("keyUserData", "{\"listCharacter\":[]}");
    EXPECT_EQ(store_->GetInt("keyCoin", 0), 250);
    EXPECT_EQ(store_->GetString("keyUserData", ""), "{\"listCharacter\":[]}");
    EXPECT_TRUE(store_->HasKey("keyCoin"));

    CommitAndReopen();
    EXPECT_EQ(store_->GetInt("keyCoin", 0), 250);
    EXPECT_EQ(store_->GetString("keyUserData", ""), "{\"listCharacter\":[]}");
}

// Nothing is converted between types: the text "12" does not read as 12. HasKey ignores the type,
// so it tells a key of the other type from one never written. The first pass reads values just
// written, the second reads them back from the reopened store.
TEST_P(StoreTest, OtherTypeReadsTheDefaultButTheKeyExists) {
    store_->SetString("asText", "12");
    store_->SetInt("asInt", 3);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(store_->GetInt("asText", -5), -5);
        EXPECT_EQ(store_->GetString("asInt", "none"), "none");
        EXPECT_TRUE(store_->HasKey("asText"));
        EXPECT_TRUE(store_->HasKey("asInt"));
        CommitAndReopen();
    }
}

// A key has a single value, whichever type it was last given. The type is changed in both
// directions, with a reopen after each change, so a leftover of the old type would show.
TEST_P(StoreTest, OverwriteReplacesValueAndType) {
    store_->SetInt("k", 1);
    store_->SetInt("k", 2);
    EXPECT_EQ(store_->GetInt("k", 0), 2);
    store_->SetString("k", "now text");
    EXPECT_EQ(store_->GetInt("k", 0), 0);
    EXPECT_EQ(store_->GetString("k", ""), "now text");
    CommitAndReopen();
    EXPECT_EQ(store_->GetString("k", ""), "now text");
    store_->SetInt("k", 9);
    CommitAndReopen();
    EXPECT_EQ(store_->GetInt("k", 0), 9);
    EXPECT_EQ(store_->GetString("k", "default"), "default");
}

TEST_P(StoreTest, IntsKeepAll32Bits) {
    const std::vector<int32_t> values = {0, 1, -1, std::numeric_limits<int32_t>::max(),
                                         std::numeric_limits<int32_t>::min()};
    for (size_t i = 0; i < values.size(); ++i) store_->SetInt("int" + std::to_string(i), values[i]);
    CommitAndReopen();
    for (size_t i = 0; i < values.size(); ++i) {
        // The default 12345 is not among the values, so a lost key cannot pass for a stored one.
        EXPECT_EQ(store_->GetInt("int" + std::to_string(i), 12345), values[i]) << "value " << values[i];
    }
}

TEST_P(StoreTest, StringsKeepEveryByte) {
    // The explicit length 10 keeps the nul and what follows it: 3 + 1 + 6 bytes. The empty string
    // has to come back as "" and not as the default, so it must be stored as a value of its own.
    const std::vector<std::string> values = {
        "", std::string("nul\0inside", 10), "\xff\xfe not utf-8 \xc3", "换装 ✨ 角色1", std::string(3, '\n')};
    for (size_t i = 0; i < values.size(); ++i) store_->SetString("s" + std::to_string(i), values[i]);
    CommitAndReopen();
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store_->GetString("s" + std::to_string(i), "default"), values[i]) << "string #" << i;
        EXPECT_TRUE(store_->HasKey("s" + std::to_string(i)));
    }
}

TEST_P(StoreTest, BigStringRoundTrips) {
    // 1,048,579 bytes, which is not a multiple of any usual page size, so the tail has to be kept
    // exactly too.
    const std::string big = BigString((1u << 20) + 3);
    store_->SetString("keyUserDecoreImageData", big);
    EXPECT_EQ(store_->GetString("keyUserDecoreImageData", ""), big);
    CommitAndReopen();
    EXPECT_EQ(store_->GetString("keyUserDecoreImageData", ""), big);
    // Replaced by a small one: the old bytes must not linger.
    store_->SetString("keyUserDecoreImageData", "small");
    CommitAndReopen();
    EXPECT_EQ(store_->GetString("keyUserDecoreImageData", ""), "small");
}

TEST_P(StoreTest, KeysWithQuotesAndSqlAreJustKeys) {
    const std::vector<std::string> keys = {"it's",  "\"quoted\"", "x'); DROP TABLE prefs; --", "%_*?",
                                           "",      "a b\tc",     std::string("k\0ey", 4),       "键名"};
    for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int32_t>(100 + i));
    CommitAndReopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int32_t>(100 + i)) << "key #" << i;
    }
    // Similar-looking keys stay apart.
    EXPECT_FALSE(store_->HasKey("its"));
    // "k" is what would be left of the key "k\0ey" if it were cut at its nul byte.
    EXPECT_FALSE(store_->HasKey("k"));
}

TEST_P(StoreTest, DeletedKeyIsGone) {
    store_->SetInt("gone", 1);
    store_->SetString("kept", "yes");
    // Puts the row on disk first, so that the delete has to remove something already stored and
    // not just drop a waiting write. The second reopen shows that the deletion itself was saved.
    CommitAndReopen();
    store_->DeleteKeyForTests("gone");
    EXPECT_FALSE(store_->HasKey("gone"));
    EXPECT_EQ(store_->GetInt("gone", 4), 4);
    CommitAndReopen();
    EXPECT_FALSE(store_->HasKey("gone"));
    EXPECT_EQ(store_->GetString("kept", ""), "yes");
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

// ---- The SQLite file ----------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
protected:
    // gtest's fatal checks work only in functions returning void, so this one records a failure
    // and returns null. Tests that go on to use the store check it again with ASSERT_NE.
    std::unique_ptr<PreferenceStore> Open() {
        std::string error;
        auto store = platform::OpenSqlitePreferences(file_, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    // Matches on part of the name, so a renamed -wal or -shm file is listed beside the database it
    // belongs to.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const std::string& name : dir_.List()) {
            if (name.find("unreadable") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    ScratchDir dir_;
    // Initialised from dir_, which therefore has to be declared first.
    std::string file_ = dir_.File("prefs.sqlite3");
};

// The ways a session can end. The last one makes no commit call at all, so the values survive only
// if closing the store saves what is still waiting.
enum class Ending { CommitFrameThenClose, SyncThenClose, CloseWithoutCommit };

class SqliteEndingTest : public SqliteStoreTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SqliteEndingTest, ValuesSurviveCloseAndReopen) {
    const std::string big = BigString(1u << 20);
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("keyCoin", 1200);
        store->SetInt("negative", -77);
        store->SetString("keyUserData", big);
        // Two types for one key within the same frame: only the last may reach the file, so the
        // text reads as missing after the reopen.
        store->SetString("wasText", "x");
        store->SetInt("wasText", 5);
        switch (GetParam()) {
            case Ending::CommitFrameThenClose: store->CommitFrame(); break;
            case Ending::SyncThenClose: store->Sync(); break;
            case Ending::CloseWithoutCommit: break;
        }
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("keyCoin", 0), 1200);
    EXPECT_EQ(store->GetInt("negative", 0), -77);
    EXPECT_EQ(store->GetString("keyUserData", ""), big);
    EXPECT_EQ(store->GetInt("wasText", 0), 5);
    EXPECT_EQ(store->GetString("wasText", "default"), "default");
    EXPECT_TRUE(MovedAside().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, SqliteEndingTest,
                         ::testing::Values(Ending::CommitFrameThenClose, Ending::SyncThenClose,
                                           Ending::CloseWithoutCommit));

// CommitFrame may leave the data in the write-ahead log, so Sync has work to do even with no new
// writes waiting.
TEST_F(SqliteStoreTest, SyncAfterCommittedFramesPutsThemInTheDatabaseFileItself) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("keyCoin", 77);
    store->SetString("keyUserData", "saved");
    store->CommitFrame();
    store->Sync();  // nothing left to commit: the log is checkpointed into the file and synced

    // The file alone, without its log, must hold everything.
    const std::string copy = dir_.File("copy.sqlite3");
    // Copied while the store is still open, because closing it could checkpoint the log as well
    // and hide a Sync that did not. The copy has a new name and so no log beside it to fill the
    // gaps.
    WriteBytes(copy, ReadBytes(file_));
    RawDb raw(copy);
    EXPECT_EQ(raw.Int("SELECT value FROM prefs WHERE key='keyCoin'"), 77);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key='keyUserData'"), "saved");
}

TEST_F(SqliteStoreTest, FileHoldsTheDocumentedTableAndTypes) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("keyCoin", 42);
        store->SetString("keyUserData", "{}");
        store->Sync();
    }
    RawDb raw(file_);
    // sqlite_master keeps the statement as it was written, so a change of spacing or quoting in
    // the store's CREATE TABLE fails here too.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name='prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
              "('int','string')), value NOT NULL)");
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key='keyCoin'"),
              "int:integer:42");
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key='keyUserData'"),
              "string:text:{}");
    // WAL mode is recorded in the database file itself, so this separate connection reports it
    // without having set it.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, FrameWritesLandTogetherInOneTransaction) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // data_version changes on a connection when some other connection has committed to the file.
    // The numbers can be compared only within one connection, so this reader stays open for the
    // whole test.
    RawDb reader(file_);
    const int64_t versionBefore = reader.Int("PRAGMA data_version");

    for (int i = 0; i < 50; ++i) store->SetInt("counter" + std::to_string(i), i);
    store->SetString("record", "frame one");
    // Written but not committed: another connection sees none of it.
    EXPECT_EQ(reader.Int("SELECT count(*) FROM prefs"), 0);
    EXPECT_EQ(reader.Int("PRAGMA data_version"), versionBefore);

    store->CommitFrame();
    // 50 counters and one string make 51 rows. The counters run from 0 to 49, so their sum is
    // 1225.
    EXPECT_EQ(reader.Int("SELECT count(*) FROM prefs"), 51);
    EXPECT_EQ(reader.Int("SELECT sum(value) FROM prefs WHERE type='int'"), 49 * 50 / 2);
    const int64_t versionAfter = reader.Int("PRAGMA data_version");
    EXPECT_NE(versionAfter, versionBefore);

    // A frame that wrote nothing commits nothing.
    store->CommitFrame();
    store->CommitFrame();
    EXPECT_EQ(reader.Int("PRAGMA data_version"), versionAfter);

    // Reads never make a transaction either.
    EXPECT_EQ(store->GetInt("counter7", 0), 7);
    store->CommitFrame();
    EXPECT_EQ(reader.Int("PRAGMA data_version"), versionAfter);
}

// Writing a value equal to the stored one should cost no transaction. The reader's data_version
// shows that, and the later steps check that the shortcut never swallows a real change.
TEST_F(SqliteStoreTest, RewritingStoredValuesCommitsNothingButChangesAlwaysLand) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("keyCoin", 10);
    store->SetString("keyUserData", "{\"a\":1}");
    store->CommitFrame();
    RawDb reader(file_);
    const int64_t version = reader.Int("PRAGMA data_version");

    store->SetInt("keyCoin", 10);
    store->SetString("keyUserData", "{\"a\":1}");
    store->CommitFrame();
    EXPECT_EQ(reader.Int("PRAGMA data_version"), version);

    // Changed and changed back within one frame: the stored value must still be the last one.
    store->SetInt("keyCoin", 11);
    // This equals the committed value but not the waiting one. If it were compared with the
    // committed 10 and skipped, the 11 would still be waiting and land in the file.
    store->SetInt("keyCoin", 10);
    store->SetString("keyUserData", "x");
    store->SetString("keyUserData", "{\"a\":1}");
    store->SetString("keyCoin2", "new");
    store->CommitFrame();
    EXPECT_EQ(reader.Int("SELECT value FROM prefs WHERE key='keyCoin'"), 10);
    EXPECT_EQ(reader.Text("SELECT value FROM prefs WHERE key='keyUserData'"), "{\"a\":1}");
    EXPECT_EQ(reader.Text("SELECT value FROM prefs WHERE key='keyCoin2'"), "new");

    // Same number, other type: that is a change.
    store->SetString("keyCoin", "10");
    store->CommitFrame();
    EXPECT_EQ(reader.Text("SELECT type FROM prefs WHERE key='keyCoin'"), "string");
}

// The table's CHECK limits the type column but not the value, so rows can exist whose value does
// not fit their type. They read as the default through either getter tried, yet HasKey still finds
// them, and a normal write replaces them.
TEST_F(SqliteStoreTest, RowsOfNeitherTypeReadAsDefaultUntilOverwritten) {
    {
        // The inner scope closes this connection before the store opens the file. The value column
        // has no declared type, so SQLite keeps 12 as an integer even under 'string', and
        // 5000000000 is stored whole although it exceeds 32 bits.
        RawDb raw(file_);
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
            "('int','string')), value NOT NULL);"
            "INSERT INTO prefs VALUES('beyond32', 'int', 5000000000);"
            "INSERT INTO prefs VALUES('textUnderInt', 'int', 'abc');"
            "INSERT INTO prefs VALUES('numberUnderString', 'string', 12);"
            "INSERT INTO prefs VALUES('fine', 'int', 8);");
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("beyond32", -1), -1);
    EXPECT_EQ(store->GetInt("textUnderInt", -2), -2);
    EXPECT_EQ(store->GetString("textUnderInt", "d"), "d");
    EXPECT_EQ(store->GetString("numberUnderString", "d"), "d");
    EXPECT_EQ(store->GetInt("fine", 0), 8);
    EXPECT_TRUE(store->HasKey("beyond32"));

    store->SetInt("beyond32", 3);
    store->CommitFrame();
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("beyond32", -1), 3);
}

// The directory is passed in place of a file path. Reading the value back through file_ proves
// that the name chosen inside it is prefs.sqlite3.
TEST_F(SqliteStoreTest, DirectoryPathUsesPrefsFileInside) {
    std::string error;
    auto store = platform::OpenSqlitePreferences(dir_.path(), &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("keyCoin", 5);
    store->Sync();
    RawDb raw(file_);
    EXPECT_EQ(raw.Int("SELECT value FROM prefs WHERE key='keyCoin'"), 5);
}

// A path below a regular file can neither be opened nor created. The store must report that
// through null and a message, and leave the file in the way untouched.
TEST_F(SqliteStoreTest, UnopenablePlaceGivesNullAndAReason) {
    WriteBytes(dir_.File("plainfile"), "not a directory");
    std::string error;
    auto store = platform::OpenSqlitePreferences(dir_.File("plainfile") + "/prefs.sqlite3", &error);
    EXPECT_EQ(store, nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(dir_.File("plainfile")), "not a directory");
}

// A disk that fills up on demand: the default file system, except that while `full` is set every
// write to a database file or its log fails as on a full disk. It is the default file system for
// as long as it lives, so the store's own connections go through it.
class FullDiskShim {
public:
    FullDiskShim() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the whole structure keeps the real file system's other methods and its file
        // object size, which SQLite uses to allocate the memory that the real xOpen fills in.
        vfs_ = *real_;
        vfs_.zName = "da-full-disk";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        // Set before registering, because Write reaches the shim through this pointer as soon as a
        // file is opened. It holds one address, so only one shim may exist at a time.
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Files opened through the shim point into its tables_, so they have to be closed before it is
    // destroyed. Tests declare the shim ahead of the store for that reason.
    ~FullDiskShim() {
        sqlite3_vfs_unregister(&vfs_);
        current_ = nullptr;
    }
    FullDiskShim(const FullDiskShim&) = delete;
    FullDiskShim& operator=(const FullDiskShim&) = delete;

    std::atomic<bool> full{false};

private:
    // The real file system opens the file; then its method table is swapped for a copy whose
    // write goes through us.
    struct Table {
        // The table the real file system installed. It identifies an entry in Open and supplies
        // the real xWrite in Write.
        const sqlite3_io_methods* real = nullptr;
        // A changed copy is needed because the real table is constant and shared by the files that
        // use it.
        sqlite3_io_methods patched{};
    };
    // Passes real_ and not `vfs` on to the real xOpen, since the pAppData of the copy holds the
    // shim and not what the real file system put there.
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FullDiskShim*>(vfs->pAppData);
        const int rc = self->real_->xOpen(self->real_, name, file, flags, outFlags);
        // A file that did not open, or has no method table, offers nothing to patch.
        if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
        // Keeps the search and the adding of an entry together, so two files opened at once cannot
        // both add the same table or take the same slot.
        std::lock_guard lock(self->mutex_);
        // Files with the same real table share one patched copy, so the count grows with the
        // number of distinct tables and not with the number of files opened.
        for (int i = 0; i < self->tableCount_; ++i)
            if (self->tables_[i].real == file->pMethods) {
                file->pMethods = &self->tables_[i].patched;
                return rc;
            }
        if (self->tableCount_ == kTables) return rc;  // not expected: the unix file system has one table
        Table& t = self->tables_[self->tableCount_++];
        t.real = file->pMethods;
        // Everything is copied first and xWrite alone replaced afterwards, so reads, syncs and
        // locks go directly to the real methods.
        t.patched = *file->pMethods;
        t.patched.xWrite = &Write;
        file->pMethods = &t.patched;
        return rc;
    }
    // SQLite passes only the file, not the file system, so the shim comes from current_ and the
    // real method from the entry whose patched table the file points to. While `full` is set the
    // write is refused before any byte reaches the disk.
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FullDiskShim* self = current_;
        if (self->full) return SQLITE_FULL;
        for (int i = 0; i < self->tableCount_; ++i)
            if (&self->tables_[i].patched == file->pMethods) return self->tables_[i].real->xWrite(file, data, amount, offset);
        // No entry matched, so the write is reported as failed instead of pretending that the data
        // was stored.
        return SQLITE_IOERR_WRITE;
    }

    // Once this many distinct tables are known, a file with yet another one keeps its real methods
    // and is not affected by `full`.
    static constexpr int kTables = 4;
    static inline FullDiskShim* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::mutex mutex_;
    // A fixed array, because open files hold pointers into it and a container that moved its
    // elements would leave them dangling.
    Table tables_[kTables];
    int tableCount_ = 0;
};

// A frame's commit and the durable one of pausing and quitting both say why they failed.
class FullDiskCommitTest : public SqliteStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    void Commit(PreferenceStore& store) {
        if (GetParam()) store.Sync();
        else store.CommitFrame();
    }
};

TEST_P(FullDiskCommitTest, SaysWhyItFailedAndKeepsTheValues) {
    // Declared before the store, so it is the default file system when the store opens and is
    // still there when the store closes.
    FullDiskShim disk;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("keyCoin", 5);
    // The first commit succeeds and puts 5 on disk. The failures that follow then concern a
    // changed row, not the creation of the file or its table.
    store->CommitFrame();

    disk.full = true;
    store->SetInt("keyCoin", 6);
    store->SetString("keyUserData", "{\"dolls\":[]}");
    ::testing::internal::CaptureStderr();
    Commit(*store);
    Commit(*store);  // tried again, still full: no second line
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not save"), std::string::npos) << err;
    EXPECT_NE(err.find("database or disk is full"), std::string::npos) << err;
    // "not an error" is SQLite's text for success. It would turn up here if the message were
    // fetched after a later call, such as a rollback, had replaced the failure.
    EXPECT_EQ(err.find("not an error"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The new value stays readable although it could not be saved; 5 here would mean the failed
    // commit had thrown it away.
    EXPECT_EQ(store->GetInt("keyCoin", 0), 6);

    // Room again: the next commit carries what waited.
    disk.full = false;
    // Nothing is set again before this commit, so both values must have stayed queued through the
    // two failures.
    Commit(*store);
    RawDb raw(file_);
    EXPECT_EQ(raw.Int("SELECT value FROM prefs WHERE key='keyCoin'"), 6);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key='keyUserData'"), "{\"dolls\":[]}");
}

INSTANTIATE_TEST_SUITE_P(Commits, FullDiskCommitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Sync" : "CommitFrame";
                         });

// ---- Unreadable files are moved aside -----------------------------------------------------------

// A store file with enough rows to span many pages.
std::string ValidStoreBytes(const ScratchDir& dir) {
    // Built under its own name, so making the bytes leaves prefs.sqlite3 alone. Sync brings the
    // rows from the log into the main file before it is read. An empty result means that the store
    // could not be opened.
    const std::string file = dir.File("source.sqlite3");
    {
        auto store = platform::OpenSqlitePreferences(file);
        if (store == nullptr) return {};
        for (int i = 0; i < 3000; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Sync();
    }
    return ReadBytes(file);
}

struct UnreadableCase {
    const char* name;
    // Returns the bytes to put in place of the store file. The lambdas below capture nothing,
    // which is what lets them convert to a plain function pointer.
    std::string (*make)(const ScratchDir& dir);
    bool withLog;  // a -wal file sits next to it
};

// The cases run from files that are no database at all, through damaged stores, to healthy
// databases with the wrong contents. The empty file is listed only together with a log.
const UnreadableCase kUnreadableCases[] = {
    {"Garbage",
     [](const ScratchDir&) {
         std::string bytes(4096, '\0');
         uint32_t x = 12345;
         // A fixed starting number gives the same noise on every run. The unsigned product wraps
         // at 32 bits and the top byte is used: the first step gives 3554416254, so the first byte
         // is 211.
         for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
         return bytes;
     },
     true},
    {"TextFile", [](const ScratchDir&) { return std::string("coin=100\nsound=1\n"); }, false},
    {"TruncatedHeader", [](const ScratchDir& dir) { return ValidStoreBytes(dir).substr(0, 50); }, false},
    {"MagicOnly", [](const ScratchDir&) { return std::string("SQLite format 3\0", 16); }, false},
    {"EmptyWithLog", [](const ScratchDir&) { return std::string(); }, true},
    {"TruncatedToHalf",
     [](const ScratchDir& dir) {
         std::string bytes = ValidStoreBytes(dir);
         // The start of the file, header included, is intact here; what is missing is the later
         // half of the rows' pages.
         return bytes.substr(0, bytes.size() / 2);
     },
     false},
    {"DamagedPageWithLog",
     [](const ScratchDir& dir) {
         std::string bytes = ValidStoreBytes(dir);
         // Overwrites bytes 8192 to 12287, the third page if pages are 4096 bytes. The header
         // stays valid, so the damage shows only when the contents are examined.
         for (size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         return bytes;
     },
     true},
    {"ForeignPrefsTable",
     [](const ScratchDir& dir) {
         const std::string file = dir.File("foreign.sqlite3");
         {
             RawDb raw(file);
             // The table has the right name but other columns, so finding a table called prefs is
             // not enough to accept a file.
             raw.Exec("CREATE TABLE prefs(name, setting); INSERT INTO prefs VALUES('a', 1);");
         }
         return ReadBytes(file);
     },
     false},
    {"OtherProgramsDatabase",
     [](const ScratchDir& dir) {
         const std::string file = dir.File("other.sqlite3");
         {
             RawDb raw(file);
             // A sound database without a prefs table. It is set aside as well, so the store never
             // adds its own table to another program's data.
             raw.Exec("CREATE TABLE scores(player, points); INSERT INTO scores VALUES('a', 1);");
         }
         return ReadBytes(file);
     },
     false},
};

class UnreadableFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const std::string original = GetParam().make(dir_);
    // Empty bytes normally mean that the builder failed. The cases with a log are let through
    // because one of them is empty on purpose.
    ASSERT_TRUE(!original.empty() || GetParam().withLog) << "the case could not build its file";
    WriteBytes(file_, original);
    const std::string log = "junk log bytes";
    if (GetParam().withLog) WriteBytes(file_ + "-wal", log);

    ::testing::internal::CaptureStderr();
    auto store = Open();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);

    // The file goes aside under one new name; its log and index, if any, go along under the same.
    const std::vector<std::string> moved = MovedAside();
    ASSERT_FALSE(moved.empty()) << err;
    const std::string& name = moved[0];
    // The whole name has to match, so moved[0] must be the database and not its "-wal" file, which
    // relies on List putting the shorter name first.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.sqlite3\.unreadable-\d{8}-\d{6})"))) << name;
    for (const std::string& other : moved) {
        EXPECT_TRUE(other == name || other == name + "-wal" || other == name + "-shm") << other;
    }
    const std::string movedBytes = ReadBytes(dir_.File(name));
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not thousands of
    // binary bytes.
    EXPECT_TRUE(movedBytes == original) << "moved " << movedBytes.size() << " bytes of " << original.size();
    if (GetParam().withLog) {
        EXPECT_EQ(ReadBytes(dir_.File(name + "-wal")), log);
    }
    // The fresh store may have a log of its own under this name, so the contents are compared
    // instead of asking whether the file exists.
    EXPECT_NE(ReadBytes(file_ + "-wal"), log) << "the old log stayed next to the fresh store";

    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(name), std::string::npos) << err;

    // The fresh store is empty, works, and is kept on the next start.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("keyCoin", 9);
    store->CommitFrame();
    store.reset();
    ::testing::internal::CaptureStderr();
    // The second start must print nothing and move nothing: the replacement has to be recognised
    // as a valid store, or each start would lose the values of the last.
    store = Open();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("keyCoin", 0), 9);
    EXPECT_EQ(MovedAside().size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFileTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Both files are normally set aside within the same second, when the date and time in the new name
// are equal, so the store has to find a free name and not overwrite the first.
TEST_F(SqliteStoreTest, SecondUnreadableFileDoesNotReplaceTheFirst) {
    WriteBytes(file_, "first broken file");
    ::testing::internal::CaptureStderr();
    EXPECT_NE(Open(), nullptr);  // closed again at once, leaving a fresh store file
    WriteBytes(file_, "second broken file");
    EXPECT_NE(Open(), nullptr);
    ::testing::internal::GetCapturedStderr();

    std::vector<std::string> contents;
    for (const std::string& name : MovedAside()) contents.push_back(ReadBytes(dir_.File(name)));
    // Sorted because the order in which the two names are listed says nothing dependable about
    // which file came first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

// ---- The store the game uses -------------------------------------------------------------------

TEST(CurrentPreferencesTest, NeverNullAndFollowsTheSetStore) {
    // Nothing in this test has set a store yet, so callers can rely on getting one even before any
    // set-up.
    ASSERT_NE(platform::CurrentPreferences(), nullptr);
    auto store = platform::MakeMemoryPreferences();
    // Takes a plain pointer and `store` stays the owner, so the current store has to be changed
    // before this one is destroyed.
    platform::SetCurrentPreferences(store.get());
    EXPECT_EQ(platform::CurrentPreferences(), store.get());
    platform::CurrentPreferences()->SetInt("keyCoin", 3);
    EXPECT_EQ(store->GetInt("keyCoin", 0), 3);

    // Null brings back a fallback store instead of making the current one null. It also stops the
    // global pointing at `store`, which is destroyed when the test ends.
    platform::SetCurrentPreferences(nullptr);
    ASSERT_NE(platform::CurrentPreferences(), nullptr);
    EXPECT_NE(platform::CurrentPreferences(), store.get());
}

}  // namespace
