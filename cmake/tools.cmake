# tools: sources are added here as the area arrives.
