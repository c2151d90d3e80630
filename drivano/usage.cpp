/*
 * Holds the command line help as one constant string, ready to print as it stands. The header's
 * extern declaration must be included here, because a const pointer at namespace scope is
 * otherwise private to its source file.
 */
#include "drivano/usage.h"

namespace drivano {

// The literals join into one string, so each line needs its own \n. In the example, 1 3 5000 5 7
// 114 300 are tsN, nTS, N, m, J, mp and divergeT in that order.
const char* const usage_text =
    "To run DRIVANO, use one of the following command line formats:\n"
    "\n   1)  DRIVANO Root.Ext tsN nTS N m J mp divergeT\n"
    "          Root =      root of data file name\n"
    "          Ext =       extension of data file name\n"
    "          tsN =       time series number (1 to nTS)\n"
    "          nTS =       number of time series in data file\n"
    "          N =         number of data points per time series\n"
    "          m =         embedding dimension\n"
    "          J =         reconstruction delay (# of sampling intervals)\n"
    "          mp =        mean period or related quantity (# of sampling intervals)\n"
    "          divergeT =  total divergence time (# of sampling intervals)\n"
    "          Each is a whole number up to 2147483647: tsN, nTS, N and m from 1,\n"
    "          J, mp and divergeT from 0; N as far as the memory allows.\n"
    "\n          ex/ drivano lorenz.dat 1 3 5000 5 7 114 300\n"
    "\n   2)  DRIVANO BatRoot.BAT\n"
    "          BatRoot =   root of batch file name\n"
    "                      Each line of the batch file has the following format:\n"
    "                      Root.Ext tsN nTS N m J mp divergeT\n"
    "\n   3)  DRIVANO CntRoot.CNT\n"
    "          CntRoot =   root of continuation file name\n\n";

}  // namespace drivano
