#pragma once

// The raw-file table at instrument scale: opening runs of several sizes for their header, reading
// one spectrum, attaching (decoding every spectrum) and a trace, each from a cold process (a
// child process of its own per measurement), with the time and the resident memory, against pwiz
// lite doing the same in the same run and against a parallel decode of all arrays.
//
//   bench_rawfile --scale [--gigabyte] [--repeat N] [--cold]
//
// prints the table for the README. --gigabyte adds a run of about 1 GB (it needs 3 GB free in
// the temporary folder, and is deleted afterwards); --cold evicts the file from the page cache
// before each measurement (the default measures with the file in the page cache, as after it was
// just written or read).
namespace rawfilescale {

// The table (the parent process).
int table(int argc, char** argv);
// One measurement: `bench_rawfile --child OPERATION FILE [INDEX]` prints
// "milliseconds peak-KiB baseline-KiB".
int child(int argc, char** argv);

}
