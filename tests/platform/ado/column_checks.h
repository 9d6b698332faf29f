// The columns a back end describes for a result, checked against a table of
// what each should say: name, type, defined size, nullability, and the base
// table and column it reads.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/ado/backend.h"

namespace adotest {

struct ColumnaEsperada {
    const char* name;
    ado::DataType type;
    long size;
    bool nullable;
};

inline void ExpectColumns(const ado::ResultSet& rs, std::span<const ColumnaEsperada> expected,
                          const std::string& table) {
    ASSERT_EQ(rs.columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rs.columns[i].name, expected[i].name);
        EXPECT_EQ(rs.columns[i].type, expected[i].type);
        EXPECT_EQ(rs.columns[i].definedSize, expected[i].size);
        EXPECT_EQ(rs.columns[i].nullable, expected[i].nullable);
        EXPECT_EQ(rs.columns[i].baseTable, table);
        EXPECT_EQ(rs.columns[i].baseColumn, expected[i].name);
    }
}

}  // namespace adotest
