// ADO's Command: a statement text, a table name or a stored procedure with
// input parameters, run on a connection. Execute gives the rows of a query or
// the number of rows a statement wrote.
//
// Parameters go into the text as literals written by the data layer (text
// between apostrophes with apostrophes doubled, dates 'YYYYMMDD'), never as
// the caller's raw text: in a text command each "?" outside quotes and
// brackets takes the next parameter; a stored procedure is called with its
// named parameters. The embedded database has no stored procedures: there the
// procedures the program calls run as statements of our own (command.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/ado/ado.h"

namespace ado {

enum CommandTypeEnum : long { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8 };
enum ParameterDirectionEnum : long { adParamInput = 1 };

struct Parameter {
    std::string Name;               // "@Campo"; may be empty in a text command
    long Type = adVarChar;          // a DataType; adChar/adWChar are filled to Size
    long Direction = adParamInput;  // only input parameters are supported
    long Size = 0;
    Value value;
};

class Command {
public:
    Command() = default;

    void SetActiveConnection(const Connection& c) { connection_ = c; hasConnection_ = true; }
    bool HasActiveConnection() const { return hasConnection_; }
    Connection ActiveConnection() const { return connection_; }
    void SetCommandText(std::string text) { text_ = std::move(text); }
    const std::string& CommandText() const { return text_; }
    void SetCommandType(long type) { type_ = type; }
    long CommandType() const { return type_; }

    static Parameter CreateParameter(std::string name, long type, long direction, long size, Value value = {});
    std::vector<Parameter>& Parameters() { return parameters_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }

    // Runs the command: a query's rows (a closed recordset for a statement),
    // `recordsAffected` the rows written. Throws ado::Error: 3709 without an open
    // connection, 3708 for an output parameter, -2147217904 when the text has
    // more "?" than parameters; the provider's error when the database refuses.
    Recordset Execute(long* recordsAffected = nullptr);

    // The text Execute sends for the connection's back end.
    std::string Statement() const;

private:
    Connection connection_;
    bool hasConnection_ = false;
    std::string text_;
    long type_ = adCmdText;
    std::vector<Parameter> parameters_;
};

// A parameter's value as an SQL literal: NULL, a number with ".", 'text' with
// apostrophes doubled (filled with blanks to `size` for fixed-length types),
// dates 'YYYYMMDD' or 'YYYY-MM-DDTHH:MM:SS', bits 1 and 0.
std::string ParameterLiteral(const Parameter& p);

}  // namespace ado
