// The adder's 32 gates as text for other tools, written from the one table
// of gates (netlist.h) with the program's own net names:
//
//   verilogNetlist("nand-adder-snapshot 1.0.0")   structural Verilog: a module
//       nand_adder with ports A3..A0, B3..B0 and S4..S0, one `nand` per gate
//   yosysJsonNetlist(...)                         the same circuit in the JSON
//       form Yosys writes (write_json), one $_NAND_ cell per gate
//
// The fifth sum bit is the carry out C3; the module gives it the port S4, as
// tools expect the sum's bits to be numbered. Each gate instance is named
// gate_<net> after the net it drives (Verilog keeps instances and nets in one
// name space). `writtenBy` names the program in the header: printable ASCII
// without quotes or backslashes.
#pragma once

#include <string>
#include <string_view>

namespace circuit {

std::string verilogNetlist(std::string_view writtenBy);
std::string yosysJsonNetlist(std::string_view writtenBy);

}  // namespace circuit
