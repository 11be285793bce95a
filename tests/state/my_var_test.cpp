/*
 * Checks the accessor tables through which the fields of MyVar and RootRecord are found by name,
 * read as text and set from text. The first tests fix the order, kinds, stored marks and defaults
 * of the entries; the later ones write through the tables, with good and bad text, and then look
 * at what reset_fun() puts back. Positions are compared as plain indexes, so adding or removing a
 * field means updating the counts below and the index of each listed field behind it. The store
 * pointer `so` lies outside the table, so its value is checked directly.
 */
#include "state/my_var.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "memory_store.h"
#include "record_values.h"
#include "state/root_record.h"

namespace qv {
namespace {

// The record's tables: 18 view and run fields, 7 counters, 163 progress flags (the ranges
// and groups of the flags table expanded), then 1 puzzle layout kept with the game; 8 of
// the view fields are not stored.
constexpr size_t kViewFields = 18;
constexpr size_t kCounters = 7;
constexpr size_t kFlags = 163;
constexpr size_t kLayouts = 1;
// 18 + 7 + 163 + 1 = 189 entries: the counters take indexes 18 to 24, the flags 25 to 187 and the
// layout the last one, 188.
constexpr size_t kFields = kViewFields + kCounters + kFlags + kLayouts;

size_t indexOf(const std::string& name) {
    const auto& fields = MyVar::fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return i;
    // No listed index equals SIZE_MAX, so an unknown name fails the caller's ASSERT_EQ before the
    // table is indexed.
    return SIZE_MAX;
}

TEST(MyVarFields, HoldEveryFieldOnceInTheRecordOrder) {
    const auto& fields = MyVar::fields();
    // This has to stop the test on a mismatch, because the loops below index the table up to
    // kFields.
    ASSERT_EQ(fields.size(), kFields);
    std::set<std::string> names;
    // insert() reports false in `second` for a name already in the set, which is how a duplicate
    // shows.
    for (const auto& f : fields) EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";

    struct Case {
        const char* name;
        size_t index;
        FieldKind kind;
    };
    // The samples sit mostly at the ends of numbered runs, where a missing or extra entry shows as
    // a shift: wood_taken1 at 36 and wood_taken9 at 44 leave room for exactly nine, and nine more
    // bring wood_hitted9 to 53.
    const Case cases[] = {
        {"yes_Clicked", 0, FieldKind::Bool},       {"pause_clicked", 7, FieldKind::Bool},
        {"lastFrame", 8, FieldKind::Int},          {"pframe", 11, FieldKind::Text},
        {"panelFrame", 14, FieldKind::Number},     {"opens", 17, FieldKind::Bool},
        {"IconCount", 18, FieldKind::Number},      {"IconCount5", 23, FieldKind::Number},
        {"ClueCount", 24, FieldKind::Number},      {"blue_taken", 25, FieldKind::Bool},
        {"rose_hitted", 30, FieldKind::Bool},      {"lotus_hitted", 31, FieldKind::Bool},
        {"wood_taken1", 36, FieldKind::Bool},      {"wood_taken9", 44, FieldKind::Bool},
        {"wood_hitted9", 53, FieldKind::Bool},     {"all_wood_hitted", 54, FieldKind::Bool},
        {"flowers_seen", 55, FieldKind::Bool},     {"shovel_hitted1", 63, FieldKind::Bool},
        {"frame_set", 90, FieldKind::Bool},        {"object_hit", 99, FieldKind::Bool},
        {"tool_clicked", 108, FieldKind::Bool},    {"cup_hitted", 113, FieldKind::Bool},
        {"pap_taken1", 133, FieldKind::Bool},      {"pap_hitted5", 142, FieldKind::Bool},
        {"papers_set", 143, FieldKind::Bool},      {"book_clicked1", 150, FieldKind::Bool},
        {"book_seen2", 152, FieldKind::Bool},      {"ham_hitted4", 156, FieldKind::Bool},
        {"mask_seen1", 164, FieldKind::Bool},      {"mask_seen4", 167, FieldKind::Bool},
        {"luke_seen1", 171, FieldKind::Bool},      {"air_taken", 181, FieldKind::Bool},
        {"wheel_hitted1", 186, FieldKind::Bool},   {"rotate_used", 187, FieldKind::Bool},
        {"boxArr", 188, FieldKind::IntList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(indexOf(c.name), c.index);
        EXPECT_EQ(fields[c.index].kind, c.kind);
    }
    // Every progress flag is a stored Boolean.
    for (size_t i = kViewFields + kCounters; i < kFields - kLayouts; ++i) {
        EXPECT_EQ(fields[i].kind, FieldKind::Bool) << fields[i].name;
        EXPECT_TRUE(fields[i].stored) << fields[i].name;
    }
    EXPECT_EQ(MyVar::field("so"), nullptr) << "the store handle is not a record field";
}

TEST(MyVarFields, ExactlyTheEightRunFieldsAreNotStored) {
    std::set<std::string> notStored;
    for (const auto& f : MyVar::fields())
        if (!f.stored) notStored.insert(f.name);
    // Comparing whole sets catches both mistakes: a run field that became stored, and a stored
    // field that lost its mark. What remains is 189 - 8 = 181 stored fields.
    EXPECT_EQ(notStored, (std::set<std::string>{"yes_Clicked", "no_Clicked", "screenDismiss",
                                                 "monopen", "monVal", "Hint_clicked",
                                                 "onLoaderStart", "pause_clicked"}));
}

// The driver looks both tables up in one namespace of names.
TEST(MyVarFields, RootFieldsAreStoredAndShareNoNameWithTheRecord) {
    std::set<std::string> root;
    for (const auto& f : RootRecord::fields()) {
        EXPECT_TRUE(f.stored) << f.name;
        // Both records are also saved into one store under their field names, so a shared name
        // would make two fields use the same key.
        EXPECT_EQ(MyVar::field(f.name), nullptr) << f.name << " is in both";
        root.insert(f.name);
    }
    EXPECT_EQ(root, (std::set<std::string>{"timeCnt", "min", "sec", "timerunss", "score", "array"}));
}

TEST(MyVarFields, Defaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case varCases[] = {
        {"bgf", "1"},      {"panelFrame", "1"}, {"cframe", "1"},     {"pframe", ""},
        {"lastFrame", "0"}, {"TopCount", "0"},  {"IconCount", "0"},  {"ClueCount", "0"},
    };
    const MyVar var;
    for (const Case& c : varCases) {
        // field() gives null for an unknown name, so a misspelt case must end the test here,
        // before the pointer is used.
        ASSERT_NE(MyVar::field(c.name), nullptr) << c.name;
        EXPECT_EQ(MyVar::field(c.name)->get(var), c.text) << c.name;
    }
    for (const auto& f : MyVar::fields())
        if (f.kind == FieldKind::Bool) {
            EXPECT_EQ(f.get(var), "false") << f.name;
        }
    EXPECT_EQ(var.so, nullptr);

    const Case rootCases[] = {{"timeCnt", "0"}, {"min", "0"},   {"sec", "0"},
                              {"timerunss", "0"}, {"score", "0"}, {"array", ""}};
    const RootRecord root;
    for (const Case& c : rootCases) {
        ASSERT_NE(RootRecord::field(c.name), nullptr) << c.name;
        EXPECT_EQ(RootRecord::field(c.name)->get(root), c.text) << c.name;
    }
}

TEST(MyVarFields, TextFormsReadBackAndBadValuesAreRefused) {
    MyVar var;
    RootRecord root;
    struct Good {
        const char* name;
        const char* in;
        const char* out;
    };
    const Good good[] = {
        {"blue_taken", "true", "true"}, {"TopCount", "-3", "-3"},   {"panelFrame", "0.25", "0.25"},
        {"panelFrame", "7", "7"},       {"pframe", "f1 x", "f1 x"}, {"array", "3 5 7", "3 5 7"},
        {"array", "4,9", "4 9"},        {"array", "", ""},          {"min", "12", "12"},
    };
    // The name decides the record: MyVar is searched first and RootRecord only when that finds
    // nothing. Both records live through the whole loop, so a later case for the same field
    // overwrites the earlier one. The text read back can differ from the input: "4,9" is accepted
    // as a list and comes back as "4 9".
    for (const Good& g : good) {
        SCOPED_TRACE(g.name + std::string(" = ") + g.in);
        if (const auto* f = MyVar::field(g.name)) {
            EXPECT_EQ(f->set(var, g.in), "");
            EXPECT_EQ(f->get(var), g.out);
        } else {
            const auto* r = RootRecord::field(g.name);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->set(root, g.in), "");
            EXPECT_EQ(r->get(root), g.out);
        }
    }
    // Looks at the vector itself, after the last array case, and not only at its text form.
    EXPECT_EQ(root.array, (std::vector<int>{}));

    // Here `out` is the field's default, since a refused value must change nothing. "99999999999"
    // is too large for a 32-bit int, and "3 x" must not leave the valid 3 behind in the list.
    const Good bad[] = {
        {"blue_taken", "abc", "false"}, {"blue_taken", "1", "false"}, {"blue_taken", "", "false"},
        {"bgf", "abc", "1"},            {"bgf", "2.5", "1"},          {"bgf", "99999999999", "1"},
        {"bgf", "", "1"},               {"IconCount", "x", "0"},      {"array", "3 x", ""},
        {"timerunss", "1e3", "0"},
    };
    for (const Good& b : bad) {
        SCOPED_TRACE(b.name + std::string(" = ") + b.in);
        // New records for each case, so that `after` can be compared with the default and no
        // earlier case shows through.
        MyVar freshVar;
        RootRecord freshRoot;
        std::string error, after;
        if (const auto* f = MyVar::field(b.name)) {
            error = f->set(freshVar, b.in);
            after = f->get(freshVar);
        } else {
            const auto* r = RootRecord::field(b.name);
            ASSERT_NE(r, nullptr);
            error = r->set(freshRoot, b.in);
            after = r->get(freshRoot);
        }
        EXPECT_NE(error, "");
        // The message has to quote the refused text as it was given.
        EXPECT_NE(error.find('"' + std::string(b.in) + '"'), std::string::npos) << error;
        EXPECT_EQ(after, b.out) << "a refused value must leave the field as it was";
    }
}

TEST(MyVarReset, PutsEveryFieldBackButTheStoreAndPauseClicked) {
    MyVar var;
    testing::setAllNonDefault(var);
    testing::MemoryStore store;
    var.so = &store;

    var.reset_fun();

    const MyVar defaults;
    for (const auto& f : MyVar::fields()) {
        if (std::string(f.name) == "pause_clicked") {
            // setAllNonDefault made this flag true and its default is false, so "true" here tells
            // a kept value from a reset one.
            EXPECT_EQ(f.get(var), "true");
        } else {
            EXPECT_EQ(f.get(var), f.get(defaults)) << f.name;
        }
    }
    EXPECT_EQ(var.so, &store) << "the store handle stays open";
}

}  // namespace
}  // namespace qv
