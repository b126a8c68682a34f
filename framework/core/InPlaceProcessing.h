#pragma once

// Whether a block can be processed in place in the host's own output buffers: each input channel
// copied into its output channel (or read where it already is), ProcessBlock working there, and no
// further copy. That is safe only when no copy and no write can reach a sample that is still to be
// read: every output channel is a buffer of its own, apart from the others, and apart from every
// input channel but its own, which it either is or does not touch. Hosts that hand crossed or
// overlapping buffers get the wrappers' own buffers instead.
//
// inputs may be null (no input is read) and may hold null channels (silence); nFrames > 0.
bool CanProcessInOutputs(double* const* inputs, int nInputs, double* const* outputs, int nOutputs, int nFrames);
