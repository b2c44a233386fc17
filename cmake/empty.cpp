// Placeholder translation unit for a room that has only headers so far.
