// The accessible mirror: the shared accessible tree (AccessibleTree.h) as elements of the page over the
// canvas, for screen readers; only what changed since the last turn is written.

void MirrorWaiting() {}
