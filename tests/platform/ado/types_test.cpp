/*
 * Checks the type layer of the database library without opening a database. A declared SQL type
 * name goes through ColumnInfoFromTypeName to become a ColumnInfo, and ConvertToColumnType then
 * uses that description to shape a raw value. Columns with no declaration take the other route,
 * where DescribeComputedColumn derives the type from the rows and may rewrite values to suit it.
 * The last test covers how a connection string is split into keys and values.
 */
#include <gtest/gtest.h>

#include "platform/ado/backend.h"

using namespace ado;

TEST(ColumnTypes, DeclaredSqlServerTypesTable) {
    struct Case { const char* decl; DataType type; long size; int precision; int scale; };
    // Names match in any case and with a blank before the parenthesis. A kind with no precision or
    // scale of its own reports 255 there. For decimal and numeric the two numbers in parentheses
    // become precision and scale while the size stays 19, so decimal(18,4) gives 19, 18, 4.
    const Case cases[] = {
        {"varchar(25)", adVarChar, 25, 255, 255},
        {"VARCHAR (4)", adVarChar, 4, 255, 255},
        {"char(4)", adChar, 4, 255, 255},
        {"nvarchar(100)", adVarWChar, 100, 255, 255},
        {"nchar(2)", adWChar, 2, 255, 255},
        {"varchar(max)", adLongVarChar, 2147483647, 255, 255},
        {"text", adLongVarChar, 2147483647, 255, 255},
        {"int", adInteger, 4, 10, 255},
        {"smallint", adSmallInt, 2, 5, 255},
        {"tinyint", adTinyInt, 1, 3, 255},
        {"bigint", adBigInt, 8, 19, 255},
        {"bit", adBoolean, 2, 255, 255},
        {"money", adCurrency, 8, 19, 255},
        {"decimal(18,4)", adNumeric, 19, 18, 4},
        {"numeric(10, 2)", adNumeric, 19, 10, 2},
        {"float", adDouble, 8, 15, 255},
        {"real", adSingle, 4, 7, 255},
        {"datetime", adDBTimeStamp, 16, 23, 3},
        {"DATETIME TEXT", adDBTimeStamp, 16, 23, 3},
        {"smalldatetime", adDBTimeStamp, 16, 16, 0},
        {"image", adLongVarBinary, 2147483647, 255, 255},
        {"varbinary(16)", adVarBinary, 16, 255, 255},
        {"uniqueidentifier", adGUID, 16, 255, 255},
    };
    for (const auto& c : cases) {
        ColumnInfo i = ColumnInfoFromTypeName(c.decl);
        EXPECT_EQ(i.type, c.type) << c.decl;
        EXPECT_EQ(i.definedSize, c.size) << c.decl;
        EXPECT_EQ(i.precision, c.precision) << c.decl;
        EXPECT_EQ(i.numericScale, c.scale) << c.decl;
    }
}

// Each conversion starts from the declared type, so the same raw value can end up as different
// kinds.
TEST(ColumnTypes, ValuesTakeTheColumnKind) {
    auto conv = [](const char* decl, Value raw) { return ConvertToColumnType(ColumnInfoFromTypeName(decl), raw); };
    EXPECT_EQ(conv("char(4)", Value("1")).ToString(), "1   ");
    EXPECT_EQ(conv("varchar(10)", Value(12)).ToString(), "12");
    EXPECT_EQ(conv("money", Value(12.34)).type(), Value::Type::Currency);
    EXPECT_EQ(conv("money", Value(12.34)).ToCurrency().ToString(), "12.34");
    // The scale picks the kind: four decimals fit Currency exactly, while six would lose digits
    // there and so become Double.
    EXPECT_EQ(conv("decimal(18,4)", Value(0.1)).type(), Value::Type::Currency);
    EXPECT_EQ(conv("decimal(18,6)", Value(0.1)).type(), Value::Type::Double);
    EXPECT_EQ(conv("bit", Value(1)).type(), Value::Type::Bool);
    // The fraction is cut, not rounded: 7.9 gives 7, not 8.
    EXPECT_EQ(conv("int", Value(7.9)).ToInt(), 7);
    EXPECT_EQ(conv("datetime", Value("20261213")).ToDate().ToSqlDate(), "20261213");
    EXPECT_TRUE(conv("int", Value::Null).IsNull());
    // Text that is no number must fail with SQL Server's conversion error, 245. Reaching FAIL
    // means that nothing was thrown.
    try {
        conv("int", Value("abc"));
        FAIL();
    } catch (const BackendError& e) {
        EXPECT_EQ(e.errors().front().nativeError, 245);
    }
    try {
        // 31 February has the right shape but is no calendar day, so it raises the date conversion
        // error, 241.
        conv("datetime", Value("31/02/2026"));
        FAIL();
    } catch (const BackendError& e) {
        EXPECT_EQ(e.errors().front().nativeError, 241);
    }
}

TEST(ColumnTypes, ComputedColumnsAreDescribedFromTheirValues) {
    // Both back ends describe an undeclared column this way.
    ResultSet set;
    for (const char* n : {"N", "ANCHO", "MEZCLA", "TEXTO", "BYTES", "NADA"}) {
        ColumnInfo c;
        c.name = n;
        set.columns.push_back(c);
    }
    const Value nulo(Value::Null);
    // Read this table by column. 3000000000 exceeds the 32-bit maximum of 2147483647, so ANCHO
    // becomes adBigInt although its first value is 5. MEZCLA holds 1.5 and 2, so the whole column
    // is adDouble. TEXTO takes its longest value, "abc", as size 3, and NADA, with nothing but
    // nulls, falls back to text of size 0.
    set.rows = {
        {Value(int64_t{1}), Value(int64_t{5}), Value(1.5), nulo, Value(Bytes{1}), nulo},
        {Value(int64_t{2}), Value(int64_t{3000000000}), Value(int64_t{2}), Value("abc"), nulo, nulo},
        {nulo, nulo, nulo, Value("a"), nulo, nulo},
    };
    for (size_t i = 0; i < set.columns.size(); ++i) DescribeComputedColumn(set, i);
    const struct {
        DataType type;
        long size;
    } esperado[] = {{adInteger, 4}, {adBigInt, 8}, {adDouble, 8}, {adVarWChar, 3}, {adLongVarBinary, 2147483647},
                    {adVarWChar, 0}};
    for (size_t i = 0; i < set.columns.size(); ++i) {
        SCOPED_TRACE(set.columns[i].name);
        EXPECT_EQ(set.columns[i].type, esperado[i].type);
        EXPECT_EQ(set.columns[i].definedSize, esperado[i].size);
    }
    EXPECT_EQ(set.columns[2].name, "MEZCLA");
    // A whole number in a float column reads as a real, as its other rows do.
    EXPECT_EQ(set.rows[1][2].type(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(set.rows[1][2].ToDouble(), 2.0);
}

// Keys are found in any case and with blanks before the equals sign. Only the first equals sign
// splits a pair, so "Pwd=a=b" gives "a=b", and braces protect a semicolon inside a value. UId is
// not an alias for USER ID, which is why the default "x" comes back.
TEST(ConnectionString, KeysAreReadAsTheSuiteWritesThem) {
    auto p = ConnectionParams::Parse(
        "PROVIDER=SQLOLEDB;Server=SRV\\KEMARED;Database =GESTION;UId=GESTION;Pwd=a=b;Connect Timeout=5;"
        "Driver={SQL Server; Native};");
    EXPECT_EQ(p.Get("provider"), "SQLOLEDB");
    EXPECT_EQ(p.Get("SERVER"), "SRV\\KEMARED");
    EXPECT_EQ(p.Get("Database"), "GESTION");
    EXPECT_EQ(p.Get("PWD"), "a=b");
    EXPECT_EQ(p.Get("connect timeout"), "5");
    EXPECT_EQ(p.Get("DRIVER"), "SQL Server; Native");
    EXPECT_FALSE(p.Has("USER ID"));
    EXPECT_EQ(p.Get("USER ID", "x"), "x");
}
