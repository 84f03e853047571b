/*
 * Hands the command line to the harness and returns its result.
 */
#include "harness/app.h"

int main(int argc, char** argv)
{
    return harness::runApp(argc, argv);
}
