# objects: sources are added here as the area arrives.
