#pragma once
// Removes the two leftover nail images of slot n from the writable directory, if they exist:
// "Nail_Screenshot_Mask_<n>.png" and "Nail_Without_Pattern_<n>.png". Their full paths are kept in
// path[n] and path_1[n]. A slot outside the arrays is ignored.
void Reset_Nail(int n);
