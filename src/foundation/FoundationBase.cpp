// Placeholder translation unit until the first foundation sources land.
